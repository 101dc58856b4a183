#pragma once

#include "platform/core/Math.h"

namespace hh {

class Camera;

// Where the sun's shadow map looks: an orthographic box along the light that covers the part of
// the ground the camera sees. Its centre moves in whole shadow-map texels and its size in whole
// metres, so shadow edges stay put while the camera follows the player.
struct ShadowView {
    Matrix4x4 viewProj; // world to the shadow map's clip space
    Vector3 centre;     // the watched point on the ground, after snapping
    float radius = 0;   // half the side of the square covered, metres
    float texel = 0;    // world size of one shadow-map texel
    Vector3 right, up;  // the square's axes, across the light

    // Whether a box of world `center` and half size `extents` can throw a shadow into the square.
    bool Covers(Vector3 center, Vector3 extents) const;

    // `towardsLight`: unit vector from the ground to the sun. `resolution`: shadow-map texels a side.
    static ShadowView For(const Camera& camera, Vector3 towardsLight, int resolution);
    // The same for a camera given by its pose and lens (what For reads from a Camera).
    static ShadowView For(Vector3 eye, Quaternion rotation, float fovY, float aspect, Vector3 towardsLight,
                          int resolution);
};

} // namespace hh
