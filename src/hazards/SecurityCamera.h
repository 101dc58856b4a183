#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <optional>

namespace GameAssets::Scripts::Common::GamePlay {

// A camera that sweeps 90 degrees to either side of the heading it was placed at and moves a
// marker to the spot on the ground it watches. Catching the player is the player's business: he
// loses inside the "Camera" trigger under this object unless the camera is switched off.
class SecurityCamera : public hh::Behaviour {
public:
    const char* TypeName() const override { return "SecurityCamera"; }

    hh::Ref<hh::GameObject> m_objCameraDetect; // the marker on the watched spot
    hh::Ref<hh::GameObject> m_objPointRay;     // line of sight: its position and forward axis
    hh::LayerMask groundLayerMask;             // only its lowest layer is cast against
    float speed = 0;                           // the sweep rate is (start heading + 90) * speed deg/s

    hh::Vector3 _originalRotate; // Euler degrees at creation
    float _rotate = 0;           // start heading + 90; kept for the record, nothing reads it
    float _leftRotate = 0;       // heading of the left end, [0, 360]
    float _rightRotate = 0;      // heading of the right end, [0, 360]
    bool _isReverse = true;      // true turns towards larger headings
    int32_t _layerMask = 0;      // the single ground layer bit the ray tests

    bool IsHideCamera = false; // switched off: no sweep, no marker, no catching
    void SetHideCamera(bool isHide) { IsHideCamera = isHide; }

    void Awake() override;
    void Update() override;

    // One sweep step of this frame's length.
    void Rotate();
    // Turns by `directionRotate` degrees about the camera's own up axis over `duration` seconds.
    // The last frame is not clamped, so it may overshoot by one frame's share.
    hh::Routine Rotate(float directionRotate, float duration);

    // Brings a heading just outside [0, 360] back in; 360 itself stays.
    static float ConvertDegree(float degree);
    static std::optional<int32_t> GetIndexOfLowestTrueBit(int32_t flag);
};

} // namespace GameAssets::Scripts::Common::GamePlay
