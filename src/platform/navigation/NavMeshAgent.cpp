/*
 * Forwards an agent's calls to its world's NavigationWorld, which runs the crowd and writes this
 * component's private path state. In a world without that module the methods fall back to plain
 * field updates, straight-line distance and a direct move of the transform. Enabling and disabling
 * the component puts it on the module's agent list and takes it off again.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/StateHash.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

namespace hh {

NavigationWorld* NavMeshAgent::navigation() const {
    return world().GetModule<NavigationWorld>();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (NavigationWorld* nav = navigation())
        return nav->RequestDestination(*this, target);
    // Nothing can snap the target here, so the asked-for and the headed-for point are both the raw
    // value.
    m_requested = m_destination = target;
    m_hasDestination = true;
    return true;
}

Vector3 NavMeshAgent::velocity() const {
    NavigationWorld* nav = navigation();
    return nav ? nav->AgentVelocity(*this) : Vector3::zero();
}

float NavMeshAgent::remainingDistance() const {
    if (NavigationWorld* nav = navigation())
        return nav->RemainingDistance(*this);
    return m_hasDestination ? Vector3::Distance(transform().position(), m_destination) : 0.0f;
}

void NavMeshAgent::ResetPath() {
    if (NavigationWorld* nav = navigation())
        nav->ResetDestination(*this);
    // ResetDestination has already cleared this when the module exists; the line serves worlds
    // without one.
    m_hasDestination = false;
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (NavigationWorld* nav = navigation())
        return nav->Warp(*this, position);
    transform().SetPosition(position);
    return false;
}

void NavMeshAgent::HashState(StateHash& h) const {
    h.Add(velocity());
    h.Add(m_hasDestination);
    h.Add(m_destination);
    h.Add(isStopped);
}

void NavMeshAgent::OnEnable() {
    if (NavigationWorld* nav = navigation())
        nav->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationWorld* nav = navigation())
        nav->RemoveAgent(*this);
}

} // namespace hh
