#include "bot/Bot.h"

#include "flow/GameManager.h"
#include "hazards/SecurityCamera.h"
#include "loot/MaskObstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "neighbours/NeighBors.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Screen.h"
#include "player/BaseCharacter.h"
#include "player/ElectricGun.h"
#include "player/MainChar.h"
#include "wrecker/Destructor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
hh::Vector3 Flat(hh::Vector3 v) {
    return {v.x, 0, v.z};
}
// In someone's hands: the thief's, a neighbour's or the wrecker's.
bool Carried(const RealObstacles& item) {
    const hh::Transform* p = item.transform().parent();
    return p && p->gameObject().GetComponentInParent<BaseCharacter>() != nullptr;
}
float FlatDistance(hh::Vector3 a, hh::Vector3 b) {
    return (Flat(a) - Flat(b)).magnitude();
}
} // namespace

Bot::~Bot() = default;

void Bot::Poll(double time, hh::InputState& input) {
    GameManager* gm = GameManager::I.get();
    MainChar* thief = MainChar::Instance.get();
    if (!gm || !thief)
        return;
    if (gm->IsGameStart()) {
        PressStart(time, input);
        return;
    }
    if (gm->IsGameWin() || gm->IsGameLose()) {
        Lift(input);
        return;
    }
    hh::Vector3 at = thief->transform().position();
    m_now = time;
    TrackProgress(time, at);

    // The thief stands still while the shot plays out: touch again only once his hands are free.
    if (time - m_firedAt < 1.5) {
        Lift(input);
        return;
    }
    if (thief->m_electricGun) {
        UseGun(time, input, *thief, at);
        return;
    }
    if (RealObstacles* held = thief->IsHold() ? thief->m_ro.get() : nullptr) {
        Carry(time, input, *thief, at, held);
        return;
    }
    GoForItem(time, input, *thief, at);
}

void Bot::TrackProgress(double time, hh::Vector3 at) {
    if (time - m_stuckCheckTime > 1.0) {
        bool moving = m_finger == Finger::Down;
        if (moving && FlatDistance(at, m_stuckCheckPos) < 0.3f)
            ++m_stuckCount;
        else
            m_stuckCount = 0;
        m_stuckCheckTime = time;
        m_stuckCheckPos = at;
    }
}

void Bot::UseGun(double time, hh::InputState& input, MainChar& thief, hh::Vector3 at) {
    // The one to stun guards the item wanted next; with him already dazed and nobody else
    // near it, the gun is only in the way: fire it off and fetch the item.
    const bool forItem = m_target && !m_target->IsSet && !Carried(*m_target);
    const hh::Vector3 ref = forItem ? m_target->transform().position() : at;
    NeighBors* n = NearestNeighbour(ref, true);
    if (!n || (forItem && FlatDistance(n->transform().position(), ref) > m_settings.caution + 3)) {
        Lift(input);
        m_firedAt = time;
        return;
    }
    if (n->_isHideFieldOfView) {
        // Still dazed: stand by him with the gun ready for when he comes round.
        hh::Vector3 nAt = n->transform().position();
        Steer(time, input, at, nAt, FlatDistance(at, nAt) < m_settings.stunRange && ClearShot(at, *n));
        return;
    }
    hh::Vector3 nAt = n->transform().position();
    hh::Vector3 facing = thief.m_body ? thief.m_body->forward() : hh::Vector3::forward();
    hh::Vector3 toN = (Flat(nAt) - Flat(at)).normalized();
    // The beam leaves from the gun's muzzle, not from the thief's chest.
    hh::Vector3 muzzle = at + hh::Vector3(0, 1, 0);
    if (thief.m_electricGun->shootPointStart)
        muzzle = thief.m_electricGun->shootPointStart->position();
    if (FlatDistance(at, nAt) < m_settings.stunRange &&
        hh::Vector3::Dot(Flat(facing).normalized(), toN) > 0.97f && BeamHits(muzzle, Flat(facing), *n)) {
        Lift(input);
        m_firedAt = time;
        return;
    }
    if (AvoidCameras(time, input, thief, at, nAt))
        return;
    // Straight at him only with nothing in between; else round by the path (through a door).
    Steer(time, input, at, nAt, FlatDistance(at, nAt) < m_settings.stunRange + 1 && ClearShot(at, *n));
}

void Bot::Carry(double time, hh::InputState& input, MainChar& thief, hh::Vector3 at, RealObstacles* held) {
    // A neighbour who reached the item took it out of the thief's hands: let go of it.
    const hh::Transform* p = held->transform().parent();
    if (!p || p->gameObject().GetComponentInParent<MainChar>() != &thief) {
        Lift(input);
        return;
    }
    MaskObstacles* slot = FreeSlotFor(*held, at);
    if (!slot) {
        Lift(input); // nothing at home takes it: put it down and look for another
        return;
    }
    hh::Vector3 slotAt = slot->transform().position();
    hh::Vector3 itemAt = held->transform().position();
    bool overTrigger = false;
    if (const hh::BoxCollider* box = slot->GetComponent<hh::BoxCollider>()) {
        // Aim for the middle of the slot's trigger: anywhere well inside it places the item.
        hh::Bounds b = box->bounds();
        slotAt = {b.center.x, slotAt.y, b.center.z};
        overTrigger = std::fabs(itemAt.x - b.center.x) < b.extents.x - 0.4f &&
                      std::fabs(itemAt.z - b.center.z) < b.extents.z - 0.4f;
    }
    // Carried for a while without getting any closer (pressed against something the plan
    // does not know): put it down and fetch another first.
    const float left = FlatDistance(itemAt, slotAt);
    if (m_carried != held || left < m_carryBest - 0.3f) {
        m_carried = held;
        m_carryBest = left;
        m_carrySince = time;
    } else if (time - m_carrySince > 5.0) {
        m_givenUp.push_back(m_carried);
        m_carried = nullptr;
        m_target = nullptr;
        Lift(input);
        return;
    }
    if (overTrigger || FlatDistance(itemAt, slotAt) < m_settings.dropTolerance ||
        (m_stuckCount > 0 && FlatDistance(itemAt, slotAt) < 0.9f)) {
        Lift(input);
        return;
    }
    // Walk so that the carried item, not the thief, ends over the slot.
    hh::Vector3 goal = at + (Flat(slotAt) - Flat(itemAt));
    if (AvoidCameras(time, input, thief, at, goal))
        return;
    Steer(time, input, at, goal, FlatDistance(at, goal) < 3.0f);
}

void Bot::GoForItem(double time, hh::InputState& input, MainChar& thief, hh::Vector3 at) {
    if (m_stuckCount >= 3 && m_target) {
        m_givenUp.push_back(m_target);
        m_target = nullptr;
        m_stuckCount = 0;
    }
    if (!m_target || m_target->IsSet || m_target->m_inPlayerHome || Carried(*m_target))
        m_target = ChooseItem(at);
    if (!m_target && !m_givenUp.empty()) {
        m_givenUp.clear(); // nothing else left: try those again, from where the thief is now
        m_target = ChooseItem(at);
    }
    if (!m_target) {
        // The wrecker has run off with something: catch up with him and he drops it.
        if (Destructor* w = WreckerWithLoot()) {
            hh::Vector3 wAt = w->transform().position();
            if (AvoidCameras(time, input, thief, at, wAt))
                return;
            Steer(time, input, at, wAt, FlatDistance(at, wAt) < 3.0f);
            return;
        }
        Hold(time, input, thief, at);
        return;
    }
    hh::Vector3 itemAt = m_target->transform().position();
    // Close to the item, wait (finger up) while a neighbour could see the grab, unless a stun gun
    // lies about: then fetch it first, without turning back half way. After a while, go anyway.
    if (m_gunToFetch && !GunFree(*m_gunToFetch))
        m_gunToFetch = nullptr;
    if (!m_gunToFetch && FlatDistance(at, itemAt) < 4.5f && Watcher(itemAt))
        m_gunToFetch = FreeGun(at);
    if (m_gunToFetch) {
        hh::Vector3 gunAt = m_gunToFetch->transform().position();
        if (AvoidCameras(time, input, thief, at, gunAt))
            return;
        Steer(time, input, at, gunAt, FlatDistance(at, gunAt) < 2.5f);
        return;
    }
    if (FlatDistance(at, itemAt) < 4.5f && Watcher(itemAt)) {
        if (m_waitingSince < 0)
            m_waitingSince = time;
        if (time - m_waitingSince < m_settings.patience) {
            Hold(time, input, thief, at);
            return;
        }
    } else if (FlatDistance(at, itemAt) >= 4.5f) {
        m_waitingSince = -1;
    }
    if (AvoidCameras(time, input, thief, at, itemAt))
        return;
    Steer(time, input, at, itemAt, FlatDistance(at, itemAt) < 2.5f);
}

NeighBors* Bot::Watcher(hh::Vector3 point) const {
    for (NeighBors* n : hh::World::Current().FindObjectsOfType<NeighBors>()) {
        // Dazed, unless he is about to come round: too late to start a grab under his nose.
        if (n->_isHideFieldOfView && m_now - m_firedAt < n->timeDizzy - 3.0f)
            continue;
        hh::Vector3 nAt = n->transform().position();
        float d = FlatDistance(nAt, point);
        if (d > m_settings.caution)
            continue;
        if (d < 5.0f)
            return n; // this close he turns round before the thief is out of sight
        const Varnok::Helper::MFieldOfView* cone = n->m_fieldOfView.get();
        float half = cone ? cone->m_radius * 0.5f : 45.0f;
        hh::Vector3 fwd = Flat(n->transform().forward()).normalized();
        float angle = hh::Vector3::Angle(fwd, Flat(point) - Flat(nAt));
        // He turns as he walks: a margin covers the next second or so.
        if (angle < half + 45.0f)
            return n;
    }
    return nullptr;
}

NeighBors* Bot::NearestNeighbour(hh::Vector3 from, bool dazedToo) const {
    NeighBors* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (NeighBors* n : hh::World::Current().FindObjectsOfType<NeighBors>()) {
        if (n->_isHideFieldOfView && !dazedToo)
            continue;
        float d = FlatDistance(n->transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return best;
}

bool Bot::ClearShot(hh::Vector3 from, const NeighBors& n) {
    // Nothing solid (a closed door, a fence) between the gun and him: the beam stops at the first thing.
    hh::RaycastHit hit;
    const hh::Vector3 chest{0, 1, 0};
    if (!hh::Physics::Linecast(from + chest, n.transform().position() + chest, hit, hh::kDefaultRaycastLayers,
                               hh::QueryTriggerInteraction::Ignore))
        return true;
    return hit.collider && hit.collider->GetComponentInParent<NeighBors>() == &n;
}

bool Bot::BeamHits(hh::Vector3 muzzle, hh::Vector3 direction, const NeighBors& n) {
    // The shot's own test: the first solid thing within 10 units straight ahead.
    hh::RaycastHit hit;
    if (!hh::Physics::Raycast(muzzle, direction.normalized(), hit, 10.0f, hh::kDefaultRaycastLayers,
                              hh::QueryTriggerInteraction::Ignore))
        return false;
    return hit.collider && hit.collider->GetComponentInParent<NeighBors>() == &n;
}

bool Bot::GunFree(const ElectricGun& gun) {
    if (gun.IsShoot())
        return false;
    const hh::Transform* p = gun.transform().parent();
    return !p || !p->gameObject().GetComponentInParent<BaseCharacter>();
}

ElectricGun* Bot::FreeGun(hh::Vector3 from) const {
    ElectricGun* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (ElectricGun* g : hh::World::Current().FindObjectsOfType<ElectricGun>()) {
        if (!GunFree(*g))
            continue;
        float d = FlatDistance(g->transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = g;
        }
    }
    return best;
}

void Bot::PressStart(double time, hh::InputState& input) {
    // A person waits for the loading page to hand over before pressing start.
    hh::GameObject* start = hh::World::Current().FindByPath("UIManager/UIStart/ButtonStart");
    if (!start || !start->activeInHierarchy() || time - m_lastStartPress < 1.0)
        return;
    m_lastStartPress = time;
    hh::InputEvent e;
    e.type = hh::InputEvent::Type::Click;
    e.path = "UIManager/UIStart/ButtonStart";
    input.Queue(e);
}

void Bot::Lift(hh::InputState& input) {
    if (m_finger == Finger::Up)
        return;
    hh::InputEvent e;
    e.type = hh::InputEvent::Type::TouchUp;
    input.Queue(e);
    m_finger = Finger::Up;
    m_path.clear();
}

hh::Vector3 Bot::NextCorner(hh::Vector3 from) const {
    // The first corner is where the thief stood when the path was planned: never go back to it.
    for (size_t i = 1; i < m_path.size(); ++i)
        if (FlatDistance(m_path[i], from) > 0.4f)
            return m_path[i];
    return m_path.empty() ? from : m_path.back();
}

void Bot::Steer(double time, hh::InputState& input, hh::Vector3 from, hh::Vector3 goal, bool exact) {
    hh::Vector3 aim = goal;
    if (!exact) {
        if (time - m_lastPlan > m_settings.replanSeconds || FlatDistance(goal, m_planGoal) > 0.5f) {
            m_lastPlan = time;
            m_planGoal = goal;
            if (hh::NavigationWorld* nav = hh::NavigationWorld::Current())
                nav->FindPath(from, goal, m_path);
        }
        // At the end of a path that stops short of the goal (the goal stands on blocked floor),
        // go straight for it from there on, until the goal moves.
        if (m_directGoal && FlatDistance(goal, *m_directGoal) > 0.5f)
            m_directGoal.reset();
        if (!m_directGoal && !m_path.empty() && FlatDistance(from, m_path.back()) < 0.6f)
            m_directGoal = goal;
        if (!m_directGoal && !m_path.empty())
            aim = NextCorner(from);
    }
    hh::Vector3 d = Flat(aim) - Flat(from);
    if (m_stuckCount > 0) {
        // Slide along whatever blocks the way.
        d = d + hh::Vector3(d.z, 0, -d.x) * (m_stuckCount % 2 ? 1.0f : -1.0f);
    }
    d = d.normalized();
    if (d.sqrMagnitude() < 1e-6f)
        return;
    if (m_finger == Finger::Up) {
        hh::InputEvent down;
        down.type = hh::InputEvent::Type::TouchDown;
        down.position = OnScreen(m_settings.centre);
        input.Queue(down);
        m_finger = Finger::Down;
        return; // the drag follows from the next frame, once the centre is taken
    }
    // Screen right is world +x, screen up is world +z.
    hh::InputEvent move;
    move.type = hh::InputEvent::Type::TouchMove;
    move.position = OnScreen(m_settings.centre + hh::Vector2(d.x, d.z) * m_settings.reach);
    input.Queue(move);
}

hh::Vector2 Bot::OnScreen(hh::Vector2 reference) {
    // The bot's hand is laid out on the reference screen; a smaller or larger screen (a shot at
    // 540x960) gets the same gesture in its own pixels, as a person's finger would land.
    const hh::Vector2 screen = hh::Screen::size(), ref = hh::Screen::referenceResolution();
    if (ref.x <= 0 || ref.y <= 0)
        return reference;
    return {reference.x * screen.x / ref.x, reference.y * screen.y / ref.y};
}

MaskObstacles* Bot::FreeSlotFor(const RealObstacles& item, hh::Vector3 from) const {
    PlayerHome* home = PlayerHome::I();
    if (!home || !item.m_Obstacle)
        return nullptr;
    MaskObstacles* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const hh::Ref<MaskObstacles>& slot : home->m_Obstacles) {
        if (!slot || !slot->m_Obstacle ||
            slot->m_Obstacle->m_obstaclesType != item.m_Obstacle->m_obstaclesType)
            continue;
        bool taken = false;
        for (const hh::Ref<RealObstacles>& placed : home->m_realObstacles)
            taken |= placed && placed->m_IndexAtHome == slot->m_IndexAtHome;
        if (taken)
            continue;
        float d = FlatDistance(slot->transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = slot.get();
        }
    }
    return best;
}

RealObstacles* Bot::ChooseItem(hh::Vector3 from) const {
    RealObstacles* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (RealObstacles* item : hh::World::Current().FindObjectsOfType<RealObstacles>()) {
        if (item->IsSet || item->m_inPlayerHome || Carried(*item))
            continue;
        if (std::find(m_givenUp.begin(), m_givenUp.end(), hh::Ref<RealObstacles>(item)) != m_givenUp.end())
            continue;
        if (!FreeSlotFor(*item, from))
            continue;
        float d = FlatDistance(item->transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = item;
        }
    }
    return best;
}

void Bot::Hold(double time, hh::InputState& input, const MainChar& thief, hh::Vector3 at) {
    // Lifting the finger would drop the carried item or leave the drum.
    if (!thief.IsHold() && !thief.m_isHidden) {
        Lift(input);
        m_holding = false;
        return;
    }
    if (!m_holding) {
        m_holding = true;
        m_holdPoint = at;
    }
    Steer(time, input, at, m_holdPoint, true);
}

bool Bot::WayWatched(hh::Vector3 at, hh::Vector3 goal) const {
    using GameAssets::Scripts::Common::GamePlay::SecurityCamera;
    // The way ahead: along the planned corners when they lead to this goal, else straight.
    std::vector<hh::Vector3> way{Flat(at)};
    if (!m_path.empty() && FlatDistance(m_planGoal, goal) < 1.0f) {
        for (size_t i = 1; i < m_path.size(); ++i)
            way.push_back(Flat(m_path[i]));
    } else {
        way.push_back(Flat(goal));
    }
    for (SecurityCamera* cam : hh::World::Current().FindObjectsOfType<SecurityCamera>()) {
        if (cam->IsHideCamera || !cam->m_objCameraDetect)
            continue;
        hh::Vector3 spot = Flat(cam->m_objCameraDetect->transform().position());
        float left = m_settings.lookAhead;
        for (size_t i = 0; i + 1 < way.size() && left > 0; ++i) {
            hh::Vector3 a = way[i];
            hh::Vector3 d = way[i + 1] - a;
            float len = std::min(d.magnitude(), left);
            hh::Vector3 n = d.normalized();
            for (float t = 0; t <= len; t += 0.25f)
                if (FlatDistance(a + n * t, spot) < m_settings.cameraMargin)
                    return true;
            left -= len;
        }
    }
    return false;
}

bool Bot::AvoidCameras(double time, hh::InputState& input, const MainChar& thief, hh::Vector3 at,
                       hh::Vector3 goal) {
    using GameAssets::Scripts::Common::GamePlay::SecurityCamera;
    if (thief.m_isHidden && thief.m_timeCounterHidden > 1.0f) {
        m_holding = false;
        return false; // safe in a drum
    }
    // A watched spot sweeping onto the thief: step back from it.
    for (SecurityCamera* cam : hh::World::Current().FindObjectsOfType<SecurityCamera>()) {
        if (cam->IsHideCamera || !cam->m_objCameraDetect)
            continue;
        hh::Vector3 spot = Flat(cam->m_objCameraDetect->transform().position());
        if (FlatDistance(at, spot) < m_settings.cameraMargin - 0.6f) {
            m_holding = false;
            hh::Vector3 away = Flat(at) - spot;
            if (away.sqrMagnitude() < 1e-4f)
                away = Flat(at) - Flat(cam->transform().position());
            Steer(time, input, at, at + away.normalized() * 3.0f, true);
            return true;
        }
    }
    if (!WayWatched(at, goal)) {
        m_holding = false;
        return false;
    }
    // Empty-handed, a drum hides the thief past the camera; otherwise wait for it to look away.
    if (!thief.IsHold() && !thief.m_isHidden) {
        if (hh::GameObject* drum = FreeDrum(at)) {
            m_holding = false;
            hh::Vector3 drumAt = drum->transform().position();
            Steer(time, input, at, drumAt, FlatDistance(at, drumAt) < 4.0f);
            return true;
        }
    }
    // Keep the planned path fresh while standing, so the test above sees the real way.
    if (time - m_lastPlan > m_settings.replanSeconds || FlatDistance(goal, m_planGoal) > 0.5f) {
        m_lastPlan = time;
        m_planGoal = goal;
        if (hh::NavigationWorld* nav = hh::NavigationWorld::Current())
            nav->FindPath(at, goal, m_path);
    }
    Hold(time, input, thief, at);
    return true;
}

hh::GameObject* Bot::FreeDrum(hh::Vector3 from) const {
    hh::GameObject* best = nullptr;
    float bestDistance = m_settings.drumRange;
    for (hh::BoxCollider* box : hh::World::Current().FindObjectsOfType<hh::BoxCollider>()) {
        hh::GameObject& go = box->gameObject();
        if (!go.CompareTag("Drum") || go.transform().parent())
            continue; // not a drum, or one the thief already wears
        float d = FlatDistance(go.transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = &go;
        }
    }
    return best;
}

Destructor* Bot::WreckerWithLoot() const {
    for (Destructor* w : hh::World::Current().FindObjectsOfType<Destructor>())
        if (w->IsHold)
            return w;
    return nullptr;
}
