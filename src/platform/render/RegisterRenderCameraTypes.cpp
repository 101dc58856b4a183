/*
 * Binds the data keys for a camera's field of view and clip planes to the Camera members they
 * fill.
 */
#include "platform/render/RegisterRenderCameraTypes.h"

#include "platform/data/Reflect.h"
#include "platform/render/Camera.h"

namespace hh {

void RegisterRenderCameraTypes() {
    Reflect<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

} // namespace hh
