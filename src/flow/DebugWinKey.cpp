/*
 * Each frame, a press of D runs the registered manager's whole win sequence.
 */
#include "flow/DebugWinKey.h"

#include "flow/GameManager.h"
#include "platform/input/Input.h"

void DebugWinKey::Update() {
    if (hh::Input::GetKeyDown(hh::KeyCode::D) && GameManager::I)
        GameManager::I->OnWin();
}
