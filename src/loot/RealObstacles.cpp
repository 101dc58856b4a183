/*
 * Takes a furniture item through being carried, dropped and fitted into a home slot. SetHolding
 * fixes it to a carrier with its colliders off, and SetDrop frees it, stands it on the ground and
 * turns them on again. OnTriggerEnter does the fitting: it checks the slot, moves the item there,
 * registers it with PlayerHome and announces the slot's index.
 */
#include "loot/RealObstacles.h"

#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "loot/MaskObstacles.h"
#include "loot/PlayerHome.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "services/USpawner.h"

// Null means nothing was attached, which also covers a host that has a mesh renderer of its own,
// even on a hidden child.
hh::GameObject* AttachFurnitureModel(hh::Component& host, const Obstacles* record) {
    if (!record || !record->m_model)
        return nullptr;
    // Something that already draws itself keeps its own look.
    if (host.GetComponentInChildren<hh::MeshRenderer>(true))
        return nullptr;
    return hh::Instantiate(record->m_model.get(), &host.transform());
}

void RealObstacles::Start() {
    oldPos = transform().position();
    olsRot = transform().rotation();
    AttachFurnitureModel(*this, m_Obstacle.get());
    // Sized once here, hidden parts included: picking the item up never grows the list.
    gameObject().GetComponentsInChildren(m_colliderScratch, true);
}

void RealObstacles::SetHolding(hh::Transform* _transfrom) {
    // Parented first, because the holding position and rotation set next are relative to the
    // carrier.
    transform().SetParent(_transfrom, true);
    transform().SetLocalPosition(m_HoldingPos);
    transform().SetLocalRotation(hh::Quaternion::Euler(m_HoldingRot));
    setCollider(false);
}

void RealObstacles::SetDrop(hh::Quaternion _rotation) {
    // No slot has index -1, so the item no longer counts as belonging to one.
    m_IndexAtHome = -1;
    hh::GameObject* effect = Utilities::USpawner::CreateSpawner(transform().position(), nullptr, 4, false);
    Utilities::USpawner::DestroySpawner(effect, 2.0f);
    transform().SetParent(nullptr, true);
    hh::Vector3 p = transform().position();
    // Height is forced to 0 and only the yaw is kept: an item let go at (3, 1.2, 5) lands upright
    // at (3, 0, 5).
    transform().SetPosition({p.x, 0.0f, p.z});
    transform().SetRotation(hh::Quaternion::Euler(0.0f, _rotation.eulerAngles().y, 0.0f));
    setCollider(true);
}

// The list is refilled on each call, so parts activated since the last one are included.
void RealObstacles::setCollider(bool _value) {
    // Inactive parts are skipped, as a carried item's hidden pieces keep their own state.
    gameObject().GetComponentsInChildren(m_colliderScratch);
    for (hh::Collider* c : m_colliderScratch)
        c->set_enabled(_value);
}

void RealObstacles::OnTriggerEnter(hh::Collider& other) {
    if (!other.CompareTag("MaskObs") || IsSet)
        return;
    MaskObstacles* slot = other.GetComponent<MaskObstacles>();
    if (!slot || !slot->home)
        return;
    PlayerHome& home = *slot->home;
    // Tested before anything moves: AddRealObstacles would refuse a taken slot too, but by then
    // the item would already stand in it.
    for (const hh::Ref<RealObstacles>& placed : home.m_realObstacles)
        if (placed && placed->m_IndexAtHome == slot->m_IndexAtHome)
            return;
    if (!m_Obstacle || !slot->m_Obstacle || m_Obstacle->m_obstaclesType != slot->m_Obstacle->m_obstaclesType)
        return;

    transform().SetPositionAndRotation(slot->transform().position(), slot->transform().rotation());
    transform().SetParent(&home.transform(), true);
    m_inPlayerHome = true;
    // Set before the next two calls, as the home compares this index with the placed items and the
    // slot uses it to hide its silhouette.
    m_IndexAtHome = slot->m_IndexAtHome;
    home.AddRealObstacles(this);
    GameEvents::OnRealObsDownMethod(m_IndexAtHome);
    m_atGround = false;
    Debug::Log("Nice!");
    // Checked after the item is listed, so the one filling the last slot counts; outside running
    // play no win is raised.
    if (home.CompleteHome() && GameManager::I && GameManager::I->IsGamePlaying())
        GameManager::I->OnWin();
}
