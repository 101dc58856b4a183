#include "bot/Bot.h"

#include "flow/GameManager.h"
#include "loot/MaskObstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "neighbours/NeighBors.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "player/BaseCharacter.h"
#include "player/ElectricGun.h"
#include "player/MainChar.h"

#include <algorithm>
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

    if (time - m_stuckCheckTime > 1.0) {
        bool moving = m_finger == Finger::Down;
        if (moving && FlatDistance(at, m_stuckCheckPos) < 0.3f)
            ++m_stuckCount;
        else
            m_stuckCount = 0;
        m_stuckCheckTime = time;
        m_stuckCheckPos = at;
    }

    // A stun gun in hand: walk up to the nearest neighbour and fire by lifting the finger.
    if (thief->m_electricGun) {
        NeighBors* n = NearestNeighbour(at);
        if (!n) {
            Lift(input);
            return;
        }
        hh::Vector3 nAt = n->transform().position();
        hh::Vector3 facing = thief->m_body ? thief->m_body->forward() : hh::Vector3::forward();
        hh::Vector3 toN = (Flat(nAt) - Flat(at)).normalized();
        if (FlatDistance(at, nAt) < m_settings.stunRange &&
            hh::Vector3::Dot(Flat(facing).normalized(), toN) > 0.97f) {
            Lift(input);
            return;
        }
        Steer(time, input, at, nAt, FlatDistance(at, nAt) < m_settings.stunRange + 1);
        return;
    }

    RealObstacles* held = thief->IsHold() ? thief->m_ro.get() : nullptr;
    if (held) {
        MaskObstacles* slot = FreeSlotFor(*held, at);
        if (!slot) {
            Lift(input); // nothing at home takes it: put it down and look for another
            return;
        }
        hh::Vector3 slotAt = slot->transform().position();
        hh::Vector3 itemAt = held->transform().position();
        if (FlatDistance(itemAt, slotAt) < m_settings.dropTolerance ||
            (m_stuckCount > 0 && FlatDistance(itemAt, slotAt) < 0.9f)) {
            Lift(input);
            return;
        }
        // Walk so that the carried item, not the thief, ends over the slot.
        hh::Vector3 goal = at + (Flat(slotAt) - Flat(itemAt));
        Steer(time, input, at, goal, FlatDistance(at, goal) < 3.0f);
        return;
    }

    if (m_stuckCount >= 3 && m_target) {
        m_givenUp.push_back(m_target);
        m_target = nullptr;
        m_stuckCount = 0;
    }
    if (!m_target || m_target->IsSet || m_target->m_inPlayerHome || Carried(*m_target))
        m_target = ChooseItem(at);
    if (!m_target) {
        Lift(input);
        return;
    }
    hh::Vector3 itemAt = m_target->transform().position();
    // Close to the item, wait (finger up) while a neighbour could see the grab, unless a stun gun
    // lies about: then fetch it first. After a while, go anyway.
    if (FlatDistance(at, itemAt) < 4.5f && Watcher(itemAt)) {
        if (ElectricGun* gun = FreeGun(at)) {
            hh::Vector3 gunAt = gun->transform().position();
            Steer(time, input, at, gunAt, FlatDistance(at, gunAt) < 2.5f);
            return;
        }
        if (m_waitingSince < 0)
            m_waitingSince = time;
        if (time - m_waitingSince < m_settings.patience) {
            Lift(input);
            return;
        }
    } else if (FlatDistance(at, itemAt) >= 4.5f) {
        m_waitingSince = -1;
    }
    Steer(time, input, at, itemAt, FlatDistance(at, itemAt) < 2.5f);
}

NeighBors* Bot::Watcher(hh::Vector3 point) const {
    for (NeighBors* n : hh::World::Current().FindObjectsOfType<NeighBors>()) {
        if (n->_isHideFieldOfView)
            continue; // dazed
        hh::Vector3 nAt = n->transform().position();
        float d = FlatDistance(nAt, point);
        if (d > m_settings.caution)
            continue;
        if (d < 3.0f)
            return n;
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

NeighBors* Bot::NearestNeighbour(hh::Vector3 from) const {
    NeighBors* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (NeighBors* n : hh::World::Current().FindObjectsOfType<NeighBors>()) {
        if (n->_isHideFieldOfView)
            continue;
        float d = FlatDistance(n->transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return best;
}

ElectricGun* Bot::FreeGun(hh::Vector3 from) const {
    ElectricGun* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (ElectricGun* g : hh::World::Current().FindObjectsOfType<ElectricGun>()) {
        if (g->IsShoot())
            continue;
        const hh::Transform* p = g->transform().parent();
        if (p && p->gameObject().GetComponentInParent<BaseCharacter>())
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
    if (time - m_lastStartPress < 1.0)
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
        if (!m_path.empty())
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
        down.position = m_settings.centre;
        input.Queue(down);
        m_finger = Finger::Down;
        return; // the drag follows from the next frame, once the centre is taken
    }
    // Screen right is world +x, screen up is world +z.
    hh::InputEvent move;
    move.type = hh::InputEvent::Type::TouchMove;
    move.position = m_settings.centre + hh::Vector2(d.x, d.z) * m_settings.reach;
    input.Queue(move);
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
