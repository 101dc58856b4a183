#include "ui/UIGameOver.h"

#include "platform/core/World.h"

void UIGameOver::Start() {
    if (btn_try_again)
        btn_try_again->AddListener([] {
            hh::World& world = hh::World::Current();
            world.LoadScene(world.activeSceneName());
        });
}
