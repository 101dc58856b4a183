#pragma once

namespace hh {
class GameObject;
}

// Where the game flow reaches into the pages and the camera, which belong to other parts of
// the game; keeping them behind these calls keeps the flow code free of the UI's headers.
// A scene without the UI manager or the camera skips the call.
namespace FlowUi {

// UIManager: show the level-complete page.
void ShowCompletePage();
// CamControll: play the confetti on the camera.
void EnableConfetti();
// The complete page's check for the last level.
void CompleteAllLevel();
// The camera's short shake of a catch.
void ShakeCamera();
// UIManager: show the game-over page.
void ShowGameOverPage();
// UIManager's tutorial canvas object; null while there is none.
hh::GameObject* TutorialCanvas();

} // namespace FlowUi
