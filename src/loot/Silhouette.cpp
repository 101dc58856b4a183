#include "loot/Silhouette.h"

#include "platform/core/GameObject.h"

#include <cstring>

void SetMeshRenderersEnabled(hh::GameObject& root, bool enabled) {
    for (hh::Behaviour* b : root.GetComponentsInChildren<hh::Behaviour>())
        if (std::strcmp(b->TypeName(), "MeshRenderer") == 0)
            b->set_enabled(enabled);
}
