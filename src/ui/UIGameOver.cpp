#include "ui/UIGameOver.h"

#include "flow/Loader.h"

void UIGameOver::Start() {
    if (btn_try_again)
        btn_try_again->AddListener([] { Loader::ReloadActiveScene(); });
}
