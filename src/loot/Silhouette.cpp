/*
 * Sets the enabled flag of each mesh renderer found and leaves the objects themselves active.
 */
#include "loot/Silhouette.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void SetMeshRenderersEnabled(hh::GameObject& root, bool enabled) {
    for (hh::MeshRenderer* r : root.GetComponentsInChildren<hh::MeshRenderer>())
        r->set_enabled(enabled);
}
