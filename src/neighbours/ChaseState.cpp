/*
 * Drives a neighbour's run after a stolen item. Entering sets the running pace and, if there is a
 * thief, raises the alarm; each update then steers to the item's current position, tests for a
 * catch and, failing that, for arrival. Arrival hands over to the bring-back state, and
 * _reachedItem tells the exit step which way the chase ended.
 */
#include "neighbours/ChaseState.h"

#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "neighbours/BringItemBackState.h"
#include "neighbours/NeighBors.h"
#include "neighbours/NeighBorsHome.h"
#include "neighbours/StateMachine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Physics.h"
#include "player/MainChar.h"
#include "services/AudioManager.h"
#include "ui/LoseCause.h"
#include "ui/UIManager.h"

void ChaseState::PrepareState() {
    NeighBors& n = *owner->neighBor;
    if (n.agent) {
        n.agent->speed = n.chaseSpeed;
        n.agent->angularSpeed = n.AngularSpeed;
        n.agent->acceleration = n.acceleration;
    }
    n.SetTriggerAnm("Running");
    // A chase with no thief runs without an alarm, and DestroyState repeats this test before
    // taking one down.
    if (n.stealer) {
        if (!GameEvents::OnThiefSeen.empty())
            GameEvents::OnThiefSeen.Invoke();
        if (UIManager* ui = UIManager::I())
            ui->CreateAlertPlayer(&n.transform());
        n.ChangeFieldOfViewMaterial(true);
        if (AudioManager* audio = AudioManager::I())
            audio->PlayLoop("Warning", 5);
        AudioManager::PlayVibrate();
    }
    if (n.home && n.home->floorobstacle)
        n.home->floorobstacle->set_enabled(false);
}

void ChaseState::UpdateState() {
    NeighBors& n = *owner->neighBor;
    if (!n.stolenItem)
        return;
    _target = n.stolenItem->position();
    if (n.agent)
        n.agent->SetDestination(_target);
    if (n.stealer && CheckStoler()) {
        MainChar* thief = n.stealer->gameObject().GetComponent<MainChar>();
        GameManager* gm = GameManager::I.get();
        if (thief && thief->m_isHold && gm && gm->IsGamePlaying()) {
            // The cause is stored before OnLose runs, so it is already in place during the loss;
            // without a home the name is empty.
            LoseCause::Set(LoseCause::Kind::Neighbour, n.home ? n.home->hostName : std::string());
            gm->OnLose();
            Debug::Log("Catched stealer!");
        }
        // While a thief stands this close the item stays where it is, even on the ground.
        return;
    }
    // Reached only with no thief in the catch sphere: an item 3 units away is taken, one at
    // exactly 5 is still run after.
    if (hh::Vector3::Distance(n.transform().position(), _target) < 5) {
        // Making his own position the destination ends the run here.
        if (n.agent)
            n.agent->SetDestination(n.transform().position());
        n.ShowFieldOfView(false);
        n.ChangeFieldOfViewMaterial(false);
        // Set before the change of state because DestroyState reads it.
        _reachedItem = true;
        owner->ChangeState(std::make_unique<BringItemBackState>());
        Debug::Log("Got item!");
    }
}

void ChaseState::DestroyState() {
    NeighBors& n = *owner->neighBor;
    // After an arrival the alert and the warning loop stay on for the next state.
    if (_reachedItem || !n.stealer)
        return;
    if (UIManager* ui = UIManager::I())
        ui->DestroyAlertPlayer();
    n.ChangeFieldOfViewMaterial(false);
    if (AudioManager* audio = AudioManager::I())
        audio->StopLoop();
}

bool ChaseState::CheckStoler() const {
    const NeighBors& n = *owner->neighBor;
    // The sphere is centred on the neighbour, not on the item.
    return hh::Physics::CheckSphere(n.transform().position(), n.checkStealerRanger, n.watIsStealer.value);
}
