#include "player/CamControll.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Screen.h"
#include "player/MainChar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The ray from `from` through the screen pixel `px` meets the horizontal plane at height `y`;
// none when it runs level or upwards. The camera never turns, so only its place matters.
std::optional<hh::Vector3> OnPlane(const hh::Camera& cam, hh::Vector3 from, hh::Vector2 px, float y) {
    const hh::Vector3 dir = cam.ScreenToWorldPoint({px.x, px.y, 1.0f}) - cam.transform().position();
    if (dir.y > -1e-4f)
        return std::nullopt;
    return from + dir * ((y - from.y) / dir.y);
}

// Screen pixels of `world` seen from a camera standing at `at` instead of where it is.
hh::Vector3 SeenFrom(const hh::Camera& cam, hh::Vector3 at, hh::Vector3 world) {
    return cam.WorldToScreenPoint(world + (cam.transform().position() - at));
}

} // namespace

void CamControll::Awake() {
    if (!I)
        I = this;
}

void CamControll::OnDestroy() {
    // The end of a second camera must not clear the first one's entry.
    if (I.get() == this)
        I = nullptr;
}

void CamControll::Start() {
    if (Frames())
        FindGround();
    if (!MainChar::Instance) {
        Debug::Log("CamControll: the scene has no player to follow");
        return;
    }
    m_target = &MainChar::Instance->transform();
    _body = MainChar::Instance->GetComponent<hh::Rigidbody>();
    if (m_originOffset == hh::Vector3::zero())
        m_originOffset = transform().position() - m_target->position();
}

void CamControll::LateUpdate() {
    GameManager* gm = GameManager::I.get();
    if (gm && (gm->IsGamePlaying() || gm->IsGamePreparing()))
        GotoOffset();
}

void CamControll::GotoOffset() {
    if (!m_target)
        return;
    hh::Tween::Move(transform(), FollowGoal(), m_smoothSpeed);
}

hh::Vector3 CamControll::FollowGoal() {
    hh::Camera* cam = Frames() ? GetComponent<hh::Camera>() : nullptr;
    if (!cam)
        return m_target->position() + m_originOffset;
    // Backed off along the offset, which keeps the thief where he is on screen, so that what the
    // whole screen showed fits below the HUD band once he is moved down into it.
    const hh::Vector3 goal = m_target->position() + m_originOffset * BackOff(*cam);
    return goal + FramingShift(*cam, goal);
}

float CamControll::BackOff(hh::Camera& cam) {
    const hh::Vector2 screen = hh::Screen::size();
    if (m_hudBand <= 0)
        return 1.0f;
    if (_backOffScreen == screen)
        return _backOff;
    // Found once per screen size: the camera never turns and the offset is fixed. With the
    // thief at the origin, the ground seen at the top of the screen from the offset must show at
    // the band's edge once the camera has backed off k times the offset and moved the thief down.
    const float band = std::clamp(m_hudBand, 0.0f, 0.5f);
    const hh::Vector3 thief;
    const std::optional<hh::Vector3> far = OnPlane(cam, m_originOffset, {screen.x * 0.5f, screen.y}, 0.0f);
    _backOffScreen = screen;
    _backOff = 1.0f / (1.0f - band);
    if (!far)
        return _backOff; // the top of the screen shows sky: backing off by the band's share serves
    const hh::Vector3 rest = SeenFrom(cam, m_originOffset, thief);
    const hh::Vector2 down{rest.x, rest.y * (1.0f - band)};
    const auto topOfFar = [&](float k) {
        const hh::Vector3 at = m_originOffset * k;
        const std::optional<hh::Vector3> seen = OnPlane(cam, at, down, 0.0f);
        const hh::Vector3 placed = seen ? at + (thief - *seen) : at;
        return SeenFrom(cam, placed, *far).y;
    };
    float lo = 1.0f, hi = 4.0f;
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (topOfFar(mid) > screen.y * (1.0f - band) ? lo : hi) = mid;
    }
    _backOff = hi;
    return _backOff;
}

hh::Vector3 CamControll::FramingShift(hh::Camera& cam, hh::Vector3 goal) {
    const hh::Vector3 target = m_target->position();
    const hh::Vector2 screen = hh::Screen::size();
    const float framedH = screen.y * (1.0f - std::clamp(m_hudBand, 0.0f, 0.5f));
    const hh::Vector3 restPx = SeenFrom(cam, goal, target);
    // The offset's framing, fitted into the screen below the HUD band.
    const hh::Vector2 rest{restPx.x / screen.x, restPx.y / screen.y * (framedH / screen.y)};

    hh::Vector2 want;
    const float dt = hh::Time::deltaTime();
    // The body's velocity, not the frame's move: physics steps do not fall on every frame.
    hh::Vector3 velocity;
    if (_body)
        velocity = {_body->velocity.x, 0.0f, _body->velocity.z};
    else if (_lastTarget && dt > 0)
        velocity = {(target.x - _lastTarget->x) / dt, 0.0f, (target.z - _lastTarget->z) / dt};
    if (m_leadShare > 0) {
        if (velocity.magnitude() > 0.5f) {
            const hh::Vector3 ahead = SeenFrom(cam, goal, target + velocity.normalized());
            const hh::Vector2 ds = hh::Vector2{ahead.x - restPx.x, ahead.y - restPx.y}.normalized();
            const float share = std::clamp(m_leadShare, 0.5f, 0.95f);
            const float framedTop = framedH / screen.y;
            // Per axis: the thief moves back from the side he runs to, never nearer to it than
            // he stands at rest.
            hh::Vector2 p = rest;
            if (ds.x > 0.35f)
                p.x = std::min(rest.x, 1.0f - share);
            else if (ds.x < -0.35f)
                p.x = std::max(rest.x, share);
            if (ds.y > 0.35f)
                p.y = std::min(rest.y, (1.0f - share) * framedTop);
            else if (ds.y < -0.35f)
                p.y = std::max(rest.y, share * framedTop);
            want = p - rest;
        }
    }
    _lastTarget = target;
    const float ease = m_leadRate > 0 ? std::min(1.0f, dt * m_leadRate) : 1.0f;
    _lead += (want - _lead) * ease;

    const hh::Vector2 px{(rest.x + _lead.x) * screen.x, (rest.y + _lead.y) * screen.y};
    hh::Vector3 shift;
    if (std::optional<hh::Vector3> hit = OnPlane(cam, goal, px, target.y))
        shift = {target.x - hit->x, 0.0f, target.z - hit->z};
    return shift + BorderShift(cam, goal + shift);
}

hh::Vector3 CamControll::BorderShift(hh::Camera& cam, hh::Vector3 at) const {
    if (m_groundBorder <= 0 || !_ground)
        return {};
    const hh::Vector2 screen = hh::Screen::size();
    // The top and bottom strips may take the whole share; the sides what is left of it.
    const float m = std::clamp(m_groundBorder, 0.0f, 1.0f);
    const float y = _ground->max().y;
    const hh::Vector3 lo = _ground->min(), hi = _ground->max();
    const auto hit = [&](float sx, float sy) { return OnPlane(cam, at, {sx * screen.x, sy * screen.y}, y); };

    // The camera only looks down, so a screen row is a line across the ground at one depth:
    // the rows m in from the bottom and the top must lie on the ground.
    hh::Vector3 shift;
    const std::optional<hh::Vector3> bottom = hit(0.5f, m), top = hit(0.5f, 1 - m);
    const bool under = bottom && bottom->z < lo.z, over = top && top->z > hi.z;
    if (under && over)
        shift.z = (lo.z + hi.z) * 0.5f - (bottom->z + top->z) * 0.5f; // the ground is shorter than the view
    else if (under)
        shift.z = lo.z - bottom->z;
    else if (over)
        shift.z = hi.z - top->z;

    // A side edge runs into the distance, slanted on screen and partly off it: the share it
    // leaves beyond is summed over rows, each row's ground running linearly from its left end
    // to its right end. Moving the camera by dx moves every row's ends by dx.
    constexpr int kRows = 32;
    float left[kRows], right[kRows];
    int rows = 0;
    for (int r = 0; r < kRows; ++r) {
        const std::optional<hh::Vector3> a = hit(0.0f, (r + 0.5f) / kRows), b = hit(1.0f, (r + 0.5f) / kRows);
        if (!a || !b || b->x - a->x < 1e-4f || a->z + shift.z < lo.z || a->z + shift.z > hi.z) {
            continue; // the whole row lies beyond already
        }
        left[rows] = a->x;
        right[rows] = b->x;
        ++rows;
    }
    if (rows == 0)
        return shift;
    const float budget = std::max(0.0f, m - VerticalBeyond(cam, at + shift, lo.z, hi.z));
    const auto beyond = [&](float dx) {
        float l = 0, r = 0;
        for (int i = 0; i < rows; ++i) {
            const float w = right[i] - left[i];
            l += std::clamp((lo.x - (left[i] + dx)) / w, 0.0f, 1.0f);
            r += std::clamp(((right[i] + dx) - hi.x) / w, 0.0f, 1.0f);
        }
        return std::pair<float, float>{l / kRows, r / kRows};
    };
    const auto [l0, r0] = beyond(0.0f);
    if (l0 > budget && r0 > budget) {
        shift.x = (lo.x + hi.x) * 0.5f - (left[rows / 2] + right[rows / 2]) * 0.5f;
        return shift;
    }
    if (l0 <= budget && r0 <= budget)
        return shift;
    // Moved by halves until the strip is within its share, the widest row bounding the move.
    float span = 0;
    for (int i = 0; i < rows; ++i)
        span = std::max(span, right[i] - left[i]);
    const float sign = l0 > budget ? 1.0f : -1.0f;
    float ok = span * sign, bad = 0;
    for (int i = 0; i < 20; ++i) {
        const float mid = (ok + bad) * 0.5f;
        const auto [l, r] = beyond(mid);
        ((sign > 0 ? l : r) > budget ? bad : ok) = mid;
    }
    shift.x = ok;
    return shift;
}

float CamControll::VerticalBeyond(hh::Camera& cam, hh::Vector3 at, float loZ, float hiZ) const {
    const hh::Vector2 screen = hh::Screen::size();
    const float y = _ground->max().y;
    // Depth along the middle column grows with the row: each edge's row is found by halves.
    const auto depth = [&](float sy) {
        const std::optional<hh::Vector3> p = OnPlane(cam, at, {screen.x * 0.5f, sy * screen.y}, y);
        return p ? p->z : std::numeric_limits<float>::infinity();
    };
    const auto edgeRow = [&](float z) {
        float below = 0, above = 1;
        for (int i = 0; i < 20; ++i) {
            const float mid = (below + above) * 0.5f;
            (depth(mid) < z ? below : above) = mid;
        }
        return below;
    };
    float share = 0;
    if (depth(1.0f) > hiZ)
        share += 1.0f - edgeRow(hiZ);
    if (depth(0.0f) < loZ)
        share += edgeRow(loZ);
    return share;
}

void CamControll::FindGround() {
    // The level is built when the scene is made, before the first frame; its ground never moves.
    for (hh::Collider* c : hh::World::Current().FindObjectsOfType<hh::Collider>()) {
        if (!c->CompareTag("Ground") || c->isTrigger)
            continue;
        const hh::Bounds b = c->bounds();
        if (!_ground) {
            _ground = b;
            continue;
        }
        const hh::Vector3 lo = hh::Vector3::Min(_ground->min(), b.min());
        const hh::Vector3 hi = hh::Vector3::Max(_ground->max(), b.max());
        _ground = hh::Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
}

void CamControll::EnableConfetti() {
    if (!confettiFx) {
        Debug::Log("CamControll: no confetti effect is set");
        return;
    }
    confettiFx->gameObject().SetActive(true);
    confettiFx->Play();
}
