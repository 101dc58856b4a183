/*
 * Launches a burst of UI image pieces on enable and moves them by hand each frame, with no physics
 * bodies. The pieces are child objects kept in m_pieces: OnEnable tops the list up to `count` and
 * relaunches all of it, and Update ages each piece and deactivates it at the end of its life,
 * ready for the next burst.
 */
#include "ui/UIConfetti.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

void UIConfetti::OnEnable() {
    // Pieces made by an earlier burst are reused, so a page shown twice does not pile them up.
    for (int i = static_cast<int>(m_pieces.size()); i < count; ++i) {
        hh::GameObject* go = world().CreateGameObject("Piece", &transform());
        go->AddComponent<hh::RectTransform>();
        hh::Image* image = go->AddComponent<hh::Image>();
        image->raycastTarget = false;
        m_pieces.push_back({go, {}, 0, 0});
    }
    for (Piece& p : m_pieces) {
        if (!p.object)
            continue;
        hh::GameObject& go = *p.object;
        go.SetActive(true);
        auto* rt = go.GetComponent<hh::RectTransform>();
        float s = m_random.Range(size.x, size.y);
        rt->sizeDelta = {s, s * 0.6f};
        go.transform().SetLocalPosition({origin.x, origin.y, 0});
        // The angle is measured from straight up, hence sine for x and cosine for y: 0 degrees at
        // speed 1000 gives (0, 1000), 70 degrees about (940, 342).
        float a = m_random.Range(-spread, spread) * hh::Mathf::Deg2Rad;
        float v = m_random.Range(speed.x, speed.y);
        p.velocity = {std::sin(a) * v, std::cos(a) * v};
        p.spin = m_random.Range(-720.0f, 720.0f);
        p.age = 0;
        hh::Image* image = go.GetComponent<hh::Image>();
        image->sprite = sprite;
        // Setting the whole colour also replaces the alpha that the last fade ran down. An empty
        // palette gives white pieces.
        image->color = colors.empty()
                           ? hh::Color::white()
                           : colors[static_cast<size_t>(m_random.Range(0, static_cast<int>(colors.size())))];
    }
}

void UIConfetti::Update() {
    const float dt = hh::Time::deltaTime();
    for (Piece& p : m_pieces) {
        if (!p.object || !p.object->activeSelf())
            continue;
        p.age += dt;
        if (p.age >= lifetime) {
            p.object->SetActive(false);
            continue;
        }
        // Air drag keeps the fall slow and fluttery.
        p.velocity.y -= gravity * dt;
        // The exponential makes the drag independent of the frame rate: over one second the
        // factors multiply to exp(-1.6), about 0.2, however many frames it took.
        p.velocity = p.velocity * std::exp(-1.6f * dt);
        hh::Transform& t = p.object->transform();
        hh::Vector3 lp = t.localPosition();
        t.SetLocalPosition({lp.x + p.velocity.x * dt, lp.y + p.velocity.y * dt, lp.z});
        t.SetLocalRotation(t.localRotation() * hh::Quaternion::Euler({0, 0, p.spin * dt}));
        hh::Image* image = p.object->GetComponent<hh::Image>();
        // Opaque until the last half second: with a lifetime of 2.2 the fade starts at age 1.7,
        // and at 1.95 alpha is 0.5.
        image->color.a = hh::Mathf::Clamp01((lifetime - p.age) / 0.5f);
    }
}

int UIConfetti::live() const {
    int n = 0;
    for (const Piece& p : m_pieces)
        n += p.object && p.object->activeSelf() ? 1 : 0;
    return n;
}
