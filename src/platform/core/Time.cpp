/*
 * Forwards the game's clock calls to the current world's TimeState, so a world must exist first.
 * World::Tick advances the clock; only the time scale is set here, with negative values stored as
 * 0.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace hh {

float Time::deltaTime() {
    return World::Current().time().deltaTime;
}
float Time::fixedDeltaTime() {
    return World::Current().time().fixedDeltaTime;
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(World::Current().time().time);
}
uint64_t Time::frameCount() {
    return World::Current().time().frameCount;
}
float Time::timeScale() {
    return World::Current().time().timeScale;
}
void Time::set_timeScale(float scale) {
    World::Current().time().timeScale = scale < 0 ? 0 : scale;
}

} // namespace hh
