/*
 * Keeps a pooled popup projected over a world anchor and hands it back when its time is up. Spawn
 * fetches a copy and passes it to Show, which resets the state left by its last use; LateUpdate
 * then drives scale, fade and position from the one clock _age until it reaches lifetime().
 */
#include "ui/ScreenPopup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "services/USpawner.h"

#include <algorithm>

ScreenPopup* ScreenPopup::Spawn(hh::Transform& anchor, hh::Transform* parent) {
    hh::GameObject* copy = Utilities::USpawner::CreateSpawner(hh::Vector3::zero(), parent, kTemplate, false);
    if (!copy)
        return nullptr;
    ScreenPopup* popup = copy->GetComponent<ScreenPopup>();
    if (!popup) {
        Debug::Log("ScreenPopup: pool template 5 has no ScreenPopup");
        Utilities::USpawner::DestroySpawner(copy, 0);
        return nullptr;
    }
    popup->Show(anchor);
    return popup;
}

void ScreenPopup::Show(hh::Transform& anchor) {
    _anchor = &anchor;
    _age = 0;
    _showing = true;
    // A copy used before comes back faded and full size.
    if (group)
        group->alpha = 1;
    transform().SetLocalScale(hh::Vector3::zero());
    Place();
}

void ScreenPopup::Place() {
    hh::Camera* cam = hh::Camera::main();
    if (!cam || !_anchor)
        return;
    // Share of the life spent, 0 to 1; the floor on the divisor covers durations that are all 0.
    // With the defaults lifetime() is 1.05 s, so at 0.525 s the word has risen 0.4 units.
    const float life = std::clamp(_age / std::max(lifetime(), 1e-3f), 0.0f, 1.0f);
    const hh::Vector3 over = _anchor->position() + hh::Vector3(0, worldHeight + riseHeight * life, 0);
    transform().SetPosition(cam->WorldToScreenPoint(over));
}

void ScreenPopup::LateUpdate() {
    if (!_showing)
        return;
    _age += hh::Time::deltaTime();
    if (!_anchor || _age >= lifetime()) {
        _showing = false;
        if (group)
            group->alpha = 0;
        Utilities::USpawner::DestroySpawner(&gameObject(), 0);
        return;
    }
    const float grow = popSeconds > 0 ? std::min(_age / popSeconds, 1.0f) : 1.0f;
    const float s = hh::EvaluateEase(hh::Ease::OutBack, grow);
    transform().SetLocalScale({s, s, s});
    // Negative until the pop and the hold are over. With the defaults the fade starts at 0.7 s, so
    // at 0.875 s alpha is 1 - 0.175 / 0.35 = 0.5.
    const float fading = _age - popSeconds - holdSeconds;
    if (group)
        group->alpha = fading <= 0 || fadeSeconds <= 0 ? 1.0f : std::max(0.0f, 1.0f - fading / fadeSeconds);
    Place();
}
