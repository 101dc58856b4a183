/*
 * Forwards the flow's requests to the UI manager and the camera, looking each target up again on
 * every call and keeping no pointer between calls.
 */
#include "flow/FlowUi.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/CamControll.h"
#include "player/CameraShake.h"
#include "ui/UIComplete.h"
#include "ui/UIManager.h"

namespace FlowUi {

void ShowCompletePage() {
    if (UIManager* ui = UIManager::I())
        ui->OnEnablePanel(UIType::UIComplete);
}

void EnableConfetti() {
    if (CamControll::I)
        CamControll::I->EnableConfetti();
    else
        Debug::Log("FlowUi: the scene has no CamControll; no confetti");
}

void CompleteAllLevel() {
    UIManager* ui = UIManager::I();
    // GetMenu is asked only when there is a manager, so a missing manager and a missing page end
    // in the same null.
    if (UIComplete* page = ui ? ui->GetMenu<UIComplete>() : nullptr)
        page->CompleteAllLevel();
}

void ShakeCamera() {
    CameraShake::ShakeMain();
}

void ShowGameOverPage() {
    if (UIManager* ui = UIManager::I())
        ui->OnEnablePanel(UIType::UIGameover);
}

hh::GameObject* TutorialCanvas() {
    UIManager* ui = UIManager::I();
    return ui && ui->tutorialCanvas ? &ui->tutorialCanvas->gameObject() : nullptr;
}

} // namespace FlowUi
