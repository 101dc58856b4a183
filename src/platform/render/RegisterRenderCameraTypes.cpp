/*
 * Describes Camera to the reflection layer, pairing each of its three data names with a member
 * pointer and a numeric range.
 */
#include "platform/render/RegisterRenderCameraTypes.h"

#include "platform/data/Reflect.h"
#include "platform/render/Camera.h"

namespace hh {

void RegisterRenderCameraTypes() {
    Reflect<Camera>("Camera")
        .RangedField("fieldOfView", &Camera::fieldOfView, 1, 179)
        .RangedField("nearClipPlane", &Camera::nearClipPlane, 0.001, 10000)
        .RangedField("farClipPlane", &Camera::farClipPlane, 0.01, 1000000);
}

} // namespace hh
