#pragma once

namespace hh {
class GameObject;
}

// Where the game flow reaches into the pages and the camera, which belong to other parts of
// the game. Each call does nothing until its page or camera exists; the UI and camera work
// fills these in, and the flow code does not change.
namespace FlowUi {

// UIManager: show the level-complete page.
void ShowCompletePage();
// CamControll: play the confetti on the camera.
void EnableConfetti();
// The complete page's check for the last level.
void CompleteAllLevel();
// UIManager: show the game-over page.
void ShowGameOverPage();
// UIManager's tutorial canvas object; null while there is none.
hh::GameObject* TutorialCanvas();

} // namespace FlowUi
