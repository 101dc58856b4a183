#include "flow/FlowUi.h"

namespace FlowUi {

void ShowCompletePage() {}
void EnableConfetti() {}
void CompleteAllLevel() {}
void ShowGameOverPage() {}
hh::GameObject* TutorialCanvas() {
    return nullptr;
}

} // namespace FlowUi
