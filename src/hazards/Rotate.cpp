/*
 * Writes its own running angle each frame, overriding rotation set elsewhere.
 */
#include "hazards/Rotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void Rotate::Start() {
    angle = transform().eulerAngles();
}

void Rotate::Update() {
    angle.y += hh::Time::deltaTime() * 100;
    transform().SetEulerAngles(angle);
}
