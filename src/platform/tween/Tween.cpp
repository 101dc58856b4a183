/*
 * Creates tweens on a target's property and adjusts them through a handle. The factories bundle a
 * getter, a setter and a lerp into a typed state, which Start stamps with the world's clocks and
 * gives to the TweenSystem. Handle and system share that state, so a setter or Kill acts on the
 * running tween directly. On an empty handle they do nothing.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace hh {

namespace {

// Unclamped because Back eases and curves pass k outside [0, 1]; clamping would cut off the
// overshoot.
Vector3 LerpVector3(const Vector3& a, const Vector3& b, float k) {
    return Vector3::LerpUnclamped(a, b, k);
}

// Each angle moves by its shortest difference, so 350 -> 10 turns 20 degrees, not 340.
Vector3 LerpEuler(const Vector3& a, const Vector3& b, float k) {
    // Results may leave 0..360: 350 -> 10 ends at 370, the same rotation.
    return {a.x + Mathf::DeltaAngle(a.x, b.x) * k, a.y + Mathf::DeltaAngle(a.y, b.y) * k,
            a.z + Mathf::DeltaAngle(a.z, b.z) * k};
}

Tween TransformTween(Transform& t, Vector3 to, float duration, std::function<Vector3()> get,
                     std::function<void(const Vector3&)> set,
                     std::function<Vector3(const Vector3&, const Vector3&, float)> lerp = LerpVector3) {
    return Tween::To<Vector3>(t, t.world(), std::move(get), std::move(set), to, duration, std::move(lerp));
}

} // namespace

Tween Tween::Start(World& world, Object& owner, std::shared_ptr<TweenState> state, float duration) {
    state->target = &owner;
    state->duration = duration > 0.0f ? duration : 0.0f;
    // Both clocks are stamped because SetUnscaled() can only be chained after this has run.
    state->createdAt = world.time().time;
    state->createdAtUnscaled = world.time().unscaledTime;
    // Passes a copy; the pointer is moved into the handle only afterwards.
    TweenSystem::Of(world).Add(state);
    return Tween(std::move(state));
}

Tween Tween::Move(Transform& target, Vector3 to, float duration) {
    // The lambdas hold a raw pointer. They run only after the state's target has been checked, in
    // the system's update, Kill and SetFrom.
    Transform* t = &target;
    return TransformTween(
        target, to, duration, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); });
}

Tween Tween::MoveLocal(Transform& target, Vector3 to, float duration) {
    Transform* t = &target;
    return TransformTween(
        target, to, duration, [t] { return t->localPosition(); },
        [t](const Vector3& v) { t->SetLocalPosition(v); });
}

Tween Tween::Scale(Transform& target, Vector3 to, float duration) {
    Transform* t = &target;
    return TransformTween(
        target, to, duration, [t] { return t->localScale(); },
        [t](const Vector3& v) { t->SetLocalScale(v); });
}

Tween Tween::Rotate(Transform& target, Vector3 euler, float duration) {
    Transform* t = &target;
    return TransformTween(
        target, euler, duration, [t] { return t->eulerAngles(); },
        [t](const Vector3& v) { t->SetEulerAngles(v); }, LerpEuler);
}

Tween& Tween::SetEase(Ease ease) {
    if (m_state) {
        m_state->ease = ease;
        // Shape() prefers a curve over the ease, so a leftover curve would hide the new ease.
        m_state->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (m_state)
        m_state->curve = curve;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Changing the delay mid-run would make progress jump: 0.5 s in, a new delay of 0.3 s would
    // put the tween back at 0.2 s.
    if (m_state && !m_state->started)
        m_state->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUnscaled() {
    if (m_state && !m_state->started)
        m_state->unscaled = true;
    return *this;
}

template <class T> Tween& Tween::SetFrom(T value) {
    if (!m_state || m_state->done)
        return *this;
    // The state's type is fixed by its factory: From(float) on a Move tween finds a Vector3 state
    // and is ignored.
    auto* typed = dynamic_cast<ValueTween<T>*>(m_state.get());
    if (!typed) {
        Log::Write("Tween.From: the value does not match the tweened property; ignored");
        return *this;
    }
    typed->from = value;
    // Makes Capture() keep this value instead of reading the target.
    typed->hasFrom = true;
    if (typed->target)
        typed->set(value);
    return *this;
}

Tween& Tween::From(float value) {
    return SetFrom(value);
}
Tween& Tween::From(Vector2 value) {
    return SetFrom(value);
}
Tween& Tween::From(Vector3 value) {
    return SetFrom(value);
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (m_state)
        m_state->onComplete = std::move(action);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!m_state || m_state->done)
        return;
    // Set before the completion action runs, so a Kill from inside that action returns at the
    // check above.
    m_state->done = true;
    if (!complete || !m_state->target)
        return;
    // A tween killed before its first update has no start value yet, and the lerp needs one.
    if (!m_state->started)
        m_state->Capture();
    m_state->started = true;
    // Shaped rather than plain 1, since a curve may end elsewhere: a last key of 0 returns the
    // target to its start.
    m_state->Apply(m_state->Shape(1.0f));
    if (m_state->onComplete) {
        // Called from a local, so the action can set a new onComplete without destroying itself
        // while it runs.
        auto action = std::move(m_state->onComplete);
        action();
    }
}

} // namespace hh
