#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace hh {
class Mesh;
class MeshFilter;
class Renderer;
} // namespace hh

// What a player sees of a security camera on the same object: a see-through beam from the lens
// to the watched spot on the ground, and the spot itself, drawn red while stepping into it would
// catch the thief and amber while it would not (he hides in a drum, or the game is lost). Both
// are hidden while the camera is switched off.
class SecurityCameraBeam : public hh::Behaviour {
public:
    const char* TypeName() const override { return "SecurityCameraBeam"; }

    hh::Ref<hh::MeshFilter> beam; // rebuilt every frame, in its own object's space
    hh::Ref<hh::Renderer> spot;   // the lit disc under the marker
    float radius = 1.2f;          // metres: the beam's footprint on the ground
    hh::Color dangerColor{1.0f, 0.18f, 0.12f, 1.0f};
    hh::Color safeColor{1.0f, 0.72f, 0.2f, 1.0f};
    std::string spotSound; // a name in the AudioManager's table; empty: silent

    // The camera has caught the thief: its alarm sounds over the level's end.
    void Spotted();

    void LateUpdate() override;
    // Whether the beam and the spot are up this frame (the camera is on).
    bool shown() const { return m_shown; }
    bool dangerous() const { return m_dangerous; }

private:
    static constexpr int kSides = 20;
    void Show(bool on);
    void Rebuild(hh::Vector3 lens, hh::Vector3 ground, hh::Color tint);

    std::shared_ptr<hh::Mesh> m_mesh;
    std::vector<hh::Vector3> m_verts;
    std::vector<hh::Color> m_colors;
    hh::Color m_tint;
    bool m_shown = false;
    bool m_dangerous = false;
};
