/*
 * Turns one touch into the thief's whole behaviour. MoveDirection() reads the finger and, besides
 * returning a direction, starts play, fires or drops on the way; Update() turns the body by it and
 * FixedUpdate() sets the velocity from it. Update() then ends in ReachStep(), which picks up
 * whatever is in reach, so lifting the finger is the one way to put an item down, fire a gun or
 * step out of a drum early. m_isHold, m_Object, m_ro and m_electricGun describe the hands together
 * and must be changed together, while m_timeCounter delays the next scan.
 */
#include "player/MainChar.h"

#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "hazards/SecurityCamera.h"
#include "hazards/SecurityCameraBeam.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "loot/RequireUI.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiSystem.h"
#include "player/ElectricGun.h"
#include "services/AudioManager.h"
#include "services/USpawner.h"
#include "ui/LoseCause.h"
#include "ui/UIManager.h"
#include "ui/UIStart.h"

using GameAssets::Scripts::Common::GamePlay::SecurityCamera;

void MainChar::Awake() {
    // The first thief to wake keeps the place; a later one does not replace it.
    if (!Instance)
        Instance = this;
}

void MainChar::Start() {
    if (UIManager* ui = UIManager::I())
        _uiStart = ui->GetMenu<UIStart>();
    if (!m_fieldOfView && transform().childCount() > 0)
        m_fieldOfView = transform().GetChild(0)->GetComponent<DFieldOfView>();
    m_rb = GetComponent<hh::Rigidbody>();
    home = PlayerHome::I();
    // The reach lists hold what one scan finds: room for as much as the scan itself keeps.
    m_realObstaclesDetected.reserve(FieldOfViewBase::kScanReserve);
    m_listGun.reserve(FieldOfViewBase::kScanReserve);
}

bool MainChar::StateLetsMove() const {
    return GameManager::I && (GameManager::I->IsGamePlaying() || GameManager::I->IsGamePreparing());
}

void MainChar::Update() {
    // Runs ahead of the state check, so an item taken away is let go even while a shot runs or
    // after play has ended.
    ReleaseTakenItem();
    if (hh::Input::GetKeyDown(hh::KeyCode::D) && GameManager::I)
        GameManager::I->OnWin();
    if (!StateLetsMove() || m_isShotting)
        return;

    // m_AtHome turns the position into a single event: it is raised on the first frame outside and
    // not again until he has been back in. Without a home CheckOutHome() is false, so he counts as
    // being at home.
    if (!CheckOutHome()) {
        m_AtHome = true;
    } else if (m_AtHome) {
        Debug::Log("Player go out");
        GameEvents::OnPlayerGoOutMethod();
        m_AtHome = false;
    }

    if (MoveDirection() != hh::Vector3::zero()) {
        SetAnimBool("Running", true);
        const hh::Quaternion look = hh::Quaternion::LookRotation(m_lookDirection, hh::Vector3::up());
        if (m_fieldOfView)
            m_fieldOfView->transform().SetRotation(look);
        if (m_body)
            m_body->SetRotation(look);
    }

    // Comes after the touch has been handled: a drop in this same frame has already set
    // m_timeCounter, which keeps the scan from grabbing the item straight back.
    ReachStep();
}

void MainChar::FixedUpdate() {
    if (!StateLetsMove() || m_isShotting)
        return;
    if (MoveDirection() == hh::Vector3::zero())
        return; // the last velocity stays
    const hh::Vector3 d = MoveDirection();
    if (m_rb)
        m_rb->velocity = d * m_MoveSpeed;
}

// Reading the direction has side effects: a touch that began or ended runs its handler on each
// call. The result is zero unless the finger is moving or resting, so touch-down and lift
// themselves never steer.
hh::Vector3 MainChar::MoveDirection() {
    dir = hh::Vector3::zero();
    // A tap on a button (pause, retry, the menu) is for the button alone: it neither starts
    // play nor steers nor fires.
    if (hh::Input::touchCount() > 0 && !hh::UiSystem::Of(hh::World::Current()).touchOnButton()) {
        const hh::Touch touch = hh::Input::GetTouch(0);
        switch (touch.phase) {
        case hh::TouchPhase::Began: {
            // A quick flick can move within the frame it came down in; the joystick's centre is
            // still where the finger came down, not where it is now.
            const hh::Vector2 down = touch.position - touch.deltaPosition;
            // A finger now at (110, 200) that moved by (10, 0) this frame came down at (100, 200),
            // so the centre is (100, 0, 200).
            m_originPos = {down.x, 0.0f, down.y};
            HandleMouseDown();
            break;
        }
        case hh::TouchPhase::Moved:
        case hh::TouchPhase::Stationary:
            m_endPos = {touch.position.x, 0.0f, touch.position.y};
            HandleMouse();
            break;
        case hh::TouchPhase::Ended:
            HandleMouseUp();
            break;
        case hh::TouchPhase::Canceled:
            break;
        }
    }
    return dir;
}

void MainChar::HandleMouseDown() {
    if (!GameManager::I || !GameManager::I->IsGamePreparing())
        return;
    if (_uiStart) {
        if (_uiStart->m_dragtomove)
            _uiStart->m_dragtomove->SetActive(false);
        _uiStart->gameObject().SetActive(false);
    }
    GameManager::I->SetGameState(GameState::Playing);
}

void MainChar::HandleMouse() {
    // Only the direction counts, not how far the finger is dragged: from (100, 0, 200) to (130, 0,
    // 240) the difference (30, 0, 40) becomes (0.6, 0, 0.8), which at speed 10 is a velocity of
    // (6, 0, 8).
    dir = (m_endPos - m_originPos).normalized();
    m_lookDirection = dir;
}

// The order matters. A taken item is let go first, so that DropHeldItem() sees only one still in
// his hands. A drop clears m_Object, so the last block runs after it as well as with empty hands.
// A held gun keeps m_Object set and skips that block; GunShoot() does the same resetting when the
// shot is over.
void MainChar::HandleMouseUp() {
    ReleaseTakenItem();
    if (m_rb)
        m_rb->velocity = hh::Vector3::zero();
    if (m_electricGun)
        StartCoroutine(GunShoot());
    if (m_ro)
        DropHeldItem();
    if (!m_Object) {
        m_originPos = m_endPos = hh::Vector3::zero();
        m_isHold = false;
        SetAnimBool("Running", false);
        SetAnimBool("Holding", false);
        m_timeCounter = m_timeRayOff;
        OutDrum();
    }
}

bool MainChar::CheckOutHome() const {
    if (!home)
        return false;
    const hh::Vector3 p = transform().position();
    const hh::Vector3 h = home->transform().position();
    // checkRange is the full side of a square around the home: with 10, he is inside up to 5 units
    // away along x and z, and exactly 5 still counts as inside. Height is ignored.
    const float half = home->checkRange * 0.5f;
    return p.x < h.x - half || p.x > h.x + half || p.z < h.z - half || p.z > h.z + half;
}

void MainChar::OnTriggerEnter(hh::Collider& other) {
    if (other.CompareTag("Camera"))
        CheckSecurityCamera(other);
}

// Checking on every stay, not just on entry, catches a thief who leaves his drum while already
// standing in the camera's view.
void MainChar::OnTriggerStay(hh::Collider& other) {
    if (other.CompareTag("Camera"))
        CheckSecurityCamera(other);
}

void MainChar::CheckSecurityCamera(hh::Collider& other) {
    if (GameManager::I && GameManager::I->IsGameLose())
        return;
    SecurityCamera* camera = other.GetComponentInParent<SecurityCamera>();
    if (camera && camera->IsHideCamera) {
        Debug::Log("SecurityCamera disable");
        return;
    }
    if (m_isHidden) {
        Debug::Log("Player protected");
        return;
    }
    // Set before OnLose(), so the cause is in place when the loss is handled. A collider tagged
    // "Camera" without a SecurityCamera above it still loses the level; only the Spotted() call is
    // left out.
    LoseCause::Set(LoseCause::Kind::Camera);
    if (SecurityCameraBeam* look = camera ? camera->GetComponent<SecurityCameraBeam>() : nullptr)
        look->Spotted();
    if (GameManager::I)
        GameManager::I->OnLose();
    Debug::Log("Player DIE");
}

// Three gates in order: the pause, the hiding time, then the scan. The pause must fall below zero,
// and the frame that gets it there still returns: with 0.5 s left and frames of 0.25 s, three
// frames wait and the fourth goes on. Hiding time does not run during the pause.
void MainChar::ReachStep() {
    if (m_timeCounter >= 0) {
        m_timeCounter -= hh::Time::deltaTime();
        return;
    }
    if (m_isHidden) {
        m_timeCounterHidden -= hh::Time::deltaTime();
        if (m_timeCounterHidden >= 0)
            return;
        // Time ran out with the finger still down: he reappears where he is, without the jump that
        // OutDrum() makes.
        if (m_body)
            m_body->gameObject().SetActive(true);
        m_isHidden = false;
        // The drum is used up.
        if (m_objDrum)
            hh::Destroy(&m_objDrum->gameObject());
    }
    if (!m_fieldOfView)
        return;
    m_realObstaclesDetected.clear();
    for (RealObstacles* ro : m_fieldOfView->FindWithType<RealObstacles>())
        m_realObstaclesDetected.push_back(ro);
    // Furniture goes before guns: guns are looked for only when the scan finds no item at all.
    if (m_realObstaclesDetected.empty()) {
        m_listGun.clear();
        for (ElectricGun* gun : m_fieldOfView->FindWithType<ElectricGun>())
            m_listGun.push_back(gun);
        GetGunSlider();
    } else {
        GetReaOb();
    }
}

void MainChar::GetReaOb() {
    if (m_isHold && !m_isHidden)
        return;
    // Only the first item found is considered. If it is on its way back or already in the player's
    // home, nothing is picked up in this scan.
    RealObstacles* item = m_realObstaclesDetected.front().get();
    m_ro = item;
    m_Object = item ? &item->transform() : nullptr;
    if (!item || item->m_isComeBack || item->m_inPlayerHome) {
        m_ro = nullptr;
        m_Object = nullptr;
        return;
    }
    AudioManager::PlayVibrate();
    hh::GameObject* effect =
        Utilities::USpawner::CreateSpawner(item->transform().position(), nullptr, 4, false);
    Utilities::USpawner::DestroySpawner(effect, 2.0f);
    // The sound and ClearOnGround() depend on the object's name, so renaming the thief's object
    // would silently skip both.
    if (gameObject().name() == "Player") {
        if (AudioManager* audio = AudioManager::I())
            audio->PlayLoop("PickUp", 1);
        item->ClearOnGround();
    }
    // The item has to end up below the thief in the hierarchy: ReleaseTakenItem() treats any other
    // parent as a sign that someone took it.
    item->SetHolding(m_body.get());
    SetAnimBool("Holding", true);
    m_isHold = true;
    Debug::Log("Get ReaObs");
    if (item->m_IndexAtHome >= 0 && !item->m_atGround && RequireUI::Instance)
        RequireUI::Instance->UpdateUI(item, false);
    if (m_AtHome && home)
        home->RemoveRealObstacles(item);
}

void MainChar::GetGunSlider() {
    if (m_isHold && !m_isHidden)
        return;
    for (const hh::Ref<ElectricGun>& entry : m_listGun) {
        m_electricGun = entry;
        if (!entry || entry->IsShoot())
            break;
        entry->transform().SetParent(m_body.get(), true);
        m_Object = &entry->transform();
        SetAnimBool("Holding", true);
        m_isHold = true;
        entry->Shoot(m_body ? &m_body->gameObject() : nullptr);
        entry->OnPickup();
    }
}

hh::Routine MainChar::GunShoot() {
    // While this is set, Update() and FixedUpdate() return early and GunAim hides its line, so he
    // can neither steer nor scan until the wait is over. A TimeDestroy() of 1 s locks him for 1.25
    // s.
    m_isShotting = true;
    m_electricGun->Shoot(nullptr);
    co_await hh::WaitForSeconds{m_electricGun->TimeDestroy() + 0.25f};
    m_originPos = m_endPos = hh::Vector3::zero();
    // A finger that came down while the shot ran missed its touch-down: where it is now is the
    // joystick's centre, or the thief would run off towards it from the screen's corner.
    if (hh::Input::touchCount() > 0 && !hh::UiSystem::Of(hh::World::Current()).touchOnButton()) {
        const hh::Vector2 at = hh::Input::GetTouch(0).position;
        m_originPos = m_endPos = {at.x, 0.0f, at.y};
    }
    m_isHold = false;
    SetAnimBool("Running", false);
    m_Object = nullptr;
    SetAnimBool("Holding", false);
    m_isShotting = false;
    m_electricGun = nullptr;
    m_timeCounter = m_timeRayOff;
}

void MainChar::ReleaseTakenItem() {
    // A chasing neighbour may take the item out of the thief's hands without catching him: the
    // thief then holds nothing, and must not put down an item that is in someone else's hands.
    if (!m_ro || m_ro->transform().IsChildOf(transform()))
        return;
    // "Running" and m_timeCounter are left alone: he loses the item but keeps running, and may
    // pick up another without a pause.
    m_ro = nullptr;
    m_Object = nullptr;
    m_isHold = false;
    SetAnimBool("Holding", false);
}

void MainChar::DropHeldItem() {
    if (AudioManager* audio = AudioManager::I())
        audio->PlayLoop("Set2", 1);
    m_originPos = m_endPos = hh::Vector3::zero();
    m_isHold = false;
    SetAnimBool("Running", false);
    // Both calls need m_ro, so it is cleared only afterwards. The body's rotation is passed on for
    // the drop.
    m_ro->SetOnGround();
    m_ro->SetDrop(m_body ? m_body->localRotation() : hh::Quaternion::identity());
    m_Object = nullptr;
    m_ro = nullptr;
    SetAnimBool("Holding", false);
    m_timeCounter = m_timeRayOff;
}

void MainChar::OnCollisionEnter(hh::Collision& collision) {
    hh::GameObject* struck = collision.gameObject();
    // Already inside a drum: climbing into another would leave the first one riding along untracked.
    if (!struck || !struck->CompareTag("Drum") || m_isHold || m_isHidden)
        return;
    m_isHidden = true;
    m_timeCounterHidden = m_timeHidden;
    m_objDrum = &struck->transform();
    // The drum becomes his child and is centred on him, so it moves along as he steers while his
    // own body is switched off.
    m_objDrum->SetParent(&transform(), true);
    m_objDrum->SetLocalPosition(hh::Vector3::zero());
    if (m_body)
        m_body->gameObject().SetActive(false);
}

hh::Vector3 MainChar::DrumExit(hh::Vector3 drum) const {
    // Out 4 units along +Z as a rule. Moving him there is a jump, not a walk: when something
    // solid stands in the way (the world's edge, a fence) the other sides are tried, so that he
    // never lands beyond a wall or off the ground; boxed in, he stays where he is.
    static constexpr hh::Vector3 kSides[] = {{0, 0, 4}, {0, 0, -4}, {4, 0, 0}, {-4, 0, 0}};
    constexpr hh::Vector3 kChest{0, 1, 0};
    constexpr auto kSolid = hh::QueryTriggerInteraction::Ignore;
    for (const hh::Vector3& side : kSides) {
        // For a drum at (10, 0, 10) the tries are (10, 0, 14), (10, 0, 6), (14, 0, 10) and (6, 0,
        // 10). The line tests the way there and the sphere tests for room to stand; both are
        // raised by 1 so that level floor does not count as an obstacle, and triggers are ignored.
        const hh::Vector3 to = drum + side;
        if (!hh::Physics::Linecast(drum + kChest, to + kChest, hh::kDefaultRaycastLayers, kSolid) &&
            !hh::Physics::CheckSphere(to + kChest, 0.5f, hh::kDefaultRaycastLayers, kSolid))
            return to;
    }
    return transform().position();
}

void MainChar::OutDrum() {
    // Every finger lift that leaves his hands empty comes through here, mostly without a drum.
    if (!m_objDrum)
        return;
    m_isHidden = false;
    // Detached before he is moved, or the drum would jump along with him.
    m_objDrum->SetParent(nullptr, true);
    if (hh::BoxCollider* box = m_objDrum->GetComponent<hh::BoxCollider>())
        box->isTrigger = false;
    transform().SetPosition(DrumExit(m_objDrum->position()));
    if (m_body) {
        m_body->SetEulerAngles(hh::Vector3::zero());
        m_body->gameObject().SetActive(true);
    }
    m_objDrum = nullptr;
}
