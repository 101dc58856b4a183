#pragma once

namespace hh {
class GameObject;
}

// Switches every mesh renderer on `root` and its active descendants, which draw a slot's
// silhouette.
void SetMeshRenderersEnabled(hh::GameObject& root, bool enabled);
