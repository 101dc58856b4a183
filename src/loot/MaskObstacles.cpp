/*
 * Shows which furniture a home slot wants and hides that picture once the slot is filled. Start
 * hangs the furniture's model under the slot and repaints it; while enabled, the slot listens for
 * placements and compares their index with its own.
 */
#include "loot/MaskObstacles.h"

#include "flow/GameEvents.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "loot/Silhouette.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Renderer.h"

namespace {
// The see-through look every slot's copy of its furniture model is drawn with.
constexpr const char* kSilhouetteMaterial = "furniture/silhouette";
} // namespace

void MaskObstacles::Start() {
    home = PlayerHome::I();
    hh::GameObject* model = AttachFurnitureModel(*this, m_Obstacle.get());
    hh::AssetDatabase* db = hh::AssetDatabase::Current();
    if (!model || !db)
        return;
    std::string problem;
    const auto* look = dynamic_cast<const hh::Material*>(db->Load("material", kSilhouetteMaterial, &problem));
    if (!look)
        return;
    // Reached only for a model attached just now; if the material cannot be loaded, the model
    // keeps its own look.
    for (hh::Renderer* r : model->GetComponentsInChildren<hh::Renderer>(true))
        r->SetMaterial(look);
}

void MaskObstacles::OnEnable() {
    GameEvents::OnRealObsDown.Add(this, [this](int index) { OnRealObsDown(index); });
}

void MaskObstacles::OnDisable() {
    // Removed under the same key it was added with, since the handler captures this slot.
    GameEvents::OnRealObsDown.Remove(this);
}

void MaskObstacles::OnRealObsDown(int _index) {
    if (_index != m_IndexAtHome)
        return;
    SetMeshRenderersEnabled(gameObject(), false);
}
