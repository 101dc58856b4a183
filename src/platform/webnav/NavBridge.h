#pragma once

#include <cstdint>

// The navigation module of the page (Recast, Detour and DetourCrowd in WebAssembly of their own),
// reached through the page's script. Points are three floats; handles name one baked navmesh.
extern "C" {
int hhnav_bake(const float* verts, int nverts, const int* tris, int ntris, const unsigned char* areas,
               const float* boxes, int nboxes, const float* config);
void hhnav_free(int handle);
void hhnav_set_area_flags(int handle, int area, int flags);
std::uint32_t hhnav_nearest(int handle, const float* pos, const float* halfExtents, float* out);
int hhnav_path(int handle, std::uint32_t startRef, const float* start, std::uint32_t endRef, const float* end,
               int clampEnd, float* out, int maxCorners);
int hhnav_add_agent(int handle, const float* pos, const float* params);
void hhnav_remove_agent(int handle, int index);
void hhnav_agent_params(int handle, int index, const float* params);
void hhnav_move_target(int handle, int index, std::uint32_t ref, const float* pos);
void hhnav_reset_target(int handle, int index);
void hhnav_update(int handle, float dt);
void hhnav_agent_state(int handle, int index, float* out);
float hhnav_corner_distance(int handle, int index);
}
