/*
 * Switches the panel only after the base call, whose steps depend on its active state.
 */
#include "ui/ActiveAnim.h"

#include "platform/core/GameObject.h"

void ActiveAnim::AnimOn() {
    CanvasAnim::AnimOn();
    gameObject().SetActive(true);
}

void ActiveAnim::AnimOff() {
    CanvasAnim::AnimOff();
    gameObject().SetActive(false);
}
