/*
 * Casts one fan of rays through the cone and searches its hits, first for a thief holding an item
 * of this house, then for such an item on the ground. A find sets stolenItem, and stealer if there
 * is a thief, and starts ChaseState. GotStealer and GotOldObject then keep the scan off until
 * BringItemBackState or DizzyState clears them. The states steer the agent with the speeds saved
 * in Start, so Start has to run before a state first writes to the agent.
 */
#include "neighbours/NeighBors.h"

#include "flow/GameManager.h"
#include "loot/RealObstacles.h"
#include "neighbours/ChaseState.h"
#include "neighbours/NeighBorsHome.h"
#include "neighbours/StateMachine.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "player/MainChar.h"

#include <algorithm>

void NeighBors::Awake() {
    hh::Transform& t = transform();
    // References set beforehand are kept; otherwise child 0 supplies the cone and child 1 the
    // animator, so the order of the children matters. The states also take child 1 as the body
    // whose heading a dropped item gets.
    if (!m_fieldOfView && t.childCount() > 0)
        m_fieldOfView = t.GetChild(0)->gameObject().GetComponent<Varnok::Helper::MFieldOfView>();
    if (!m_anim && t.childCount() > 1)
        m_anim = t.GetChild(1)->gameObject().GetComponent<hh::Animator>();
    agent = gameObject().GetComponent<hh::NavMeshAgent>();
    stateMachine = gameObject().GetComponent<StateMachine>();
}

void NeighBors::Start() {
    // A fan of N rays finds at most N distinct objects: the scan lists never grow in play.
    if (m_fieldOfView) {
        // A negative ray count is raised to 0 first, since the cast to size_t would turn it into a
        // huge reserve.
        const size_t rays = static_cast<size_t>(std::max(m_fieldOfView->m_rayCount, 0)) + 1;
        m_charScratch.reserve(rays);
        m_itemScratch.reserve(rays);
        mainChars.reserve(rays);
    }
    // The cone's renderer takes its look from here, so the two materials are named in one place.
    ChangeFieldOfViewMaterial(false);
    if (!agent)
        return;
    // Saved once, before a chase overwrites the agent's values; MoveState and BringItemBackState
    // write them back.
    BaseSpeed = agent->speed;
    BaseAngularSpeed = agent->angularSpeed;
    Baseacceleration = agent->acceleration;
}

void NeighBors::Update() {
    GameManager* gm = GameManager::I.get();
    const bool paused = gm && gm->IsGamePause();
    const bool lost = gm && gm->IsGameLose();
    // The scan runs while the cone is shown and the game is not paused. After a loss it runs
    // whatever the cone and the pause say.
    if (!((!_isHideFieldOfView && !paused) || lost) || !m_fieldOfView)
        return;
    // Nothing to look for while a chase or a carry is under way: skip the rays too.
    if (GotStealer || GotOldObject)
        return;
    const std::vector<hh::Collider*>& fan = m_fieldOfView->CastFan();
    CheckStealer(fan);
    CheckOldObject(fan);
}

void NeighBors::CheckStealer(const std::vector<hh::Collider*>& fan) {
    if (GotStealer || GotOldObject)
        return;
    Varnok::Helper::MFieldOfView::CollectFromFan(fan, m_charScratch);
    mainChars.clear();
    for (MainChar* c : m_charScratch)
        mainChars.emplace_back(c);
    if (m_charScratch.empty())
        return;
    // Only the first character in the list is judged; if he holds nothing, the others are not
    // looked at.
    MainChar* c = m_charScratch.front();
    if (!c->m_isHold || !c->m_Object)
        return;
    RealObstacles* item = c->m_Object->gameObject().GetComponent<RealObstacles>();
    if (!item)
        return;
    if (!home || item->ofWhom != home->hostName) {
        Debug::Log("Not my Item");
        return;
    }
    // Both references are set before the change of state, because ChaseState reads stealer on
    // entry to decide on the alarm. A set stealer also stops the item check that follows in the
    // same frame.
    stolenItem = c->m_Object.get();
    stealer = &c->transform();
    ChangeState(std::make_unique<ChaseState>());
    GotStealer = true;
}

void NeighBors::CheckOldObject(const std::vector<hh::Collider*>& fan) {
    if (GotOldObject || stealer)
        return;
    Varnok::Helper::MFieldOfView::CollectFromFan(fan, m_itemScratch);
    for (RealObstacles* x : m_itemScratch) {
        // An item qualifies if it belongs to this house, lies where it was dropped and fills no
        // slot. The first one that does starts the chase and ends the search.
        if (!home || x->ofWhom != home->hostName || !x->m_atGround || x->m_IndexAtHome != -1)
            continue;
        x->m_isComeBack = true;
        stolenItem = &x->transform();
        ChangeState(std::make_unique<ChaseState>());
        GotOldObject = true;
        return;
    }
}

void NeighBors::ChangeState(std::unique_ptr<BaseState> _newState) {
    if (stateMachine)
        stateMachine->ChangeState(std::move(_newState));
}

void NeighBors::ShowFieldOfView(bool enable) {
    // Update reads this flag, so hiding the cone also stops the rays, except after a loss.
    _isHideFieldOfView = !enable;
    if (m_fieldOfView)
        m_fieldOfView->gameObject().SetActive(enable);
}

void NeighBors::ChangeFieldOfViewMaterial(bool isPlayer) {
    // Recorded before the null test, so the flag follows the last request even when there is no
    // cone to paint.
    m_detectLook = isPlayer;
    if (!m_fieldOfView)
        return;
    if (hh::MeshRenderer* r = m_fieldOfView->gameObject().GetComponent<hh::MeshRenderer>())
        r->SetMaterial(isPlayer ? fieldOfViewMaterialDetectPlayer.get()
                                : fieldOfViewMaterialNonDetectPlayer.get());
}

void NeighBors::SetTriggerAnm(const std::string& _newAnim) {
    if (m_anim)
        m_anim->SetTrigger(_newAnim);
}
