#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hh {

class World;
class Transform;
class RectTransform;
class Image;
class CanvasGroup;

// The running state of one tween, shared by the handle and the TweenSystem.
class TweenState {
public:
    virtual ~TweenState() = default;

    Ref<Object> target;           // the tween ends silently once this is destroyed
    double createdAt = 0;         // game time of the frame it was made in
    double createdAtUnscaled = 0; // the same on the unscaled clock
    bool unscaled = false;        // runs on the unscaled clock: a time scale of 0 does not hold it
    float duration = 0;           // seconds; 0 is applied on the next tween update
    float delay = 0;              // seconds before the start value is read
    Ease ease = kDefaultEase;
    std::optional<AnimationCurve> curve; // replaces the ease when set
    std::function<void()> onComplete;
    bool started = false; // the start value has been read
    bool done = false;    // completed or killed; removed at the end of the update

    // Reads the start value from the target (unless a From value was given).
    virtual void Capture() = 0;
    // Writes the value at eased progress k (k may leave [0, 1] for overshooting eases).
    virtual void Apply(float k) = 0;

    // Progress after easing, for linear progress t in [0, 1].
    float Shape(float t) const { return curve ? curve->Evaluate(t) : EvaluateEase(ease, t); }
};

// A typed tween between two values of the target's property.
template <class T> class ValueTween final : public TweenState {
public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    std::function<T(const T&, const T&, float)> lerp;
    T from{};
    T to{};
    bool hasFrom = false;

    void Capture() override {
        if (!hasFrom)
            from = get();
    }
    void Apply(float k) override { set(lerp(from, to, k)); }
};

// A handle on a running tween. Setters chain: Tween::Move(t, p, 0.3f).SetEase(Ease::Linear).
// Tweens are advanced once per frame after routines, in the order they were made, so when
// several tweens drive one property the one made last writes last; no tween stops another.
// A tween's clock starts in the frame it is made: made during Update with duration d, it reads
// its start value that frame and reaches its end value d seconds of game time later.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : m_state(std::move(state)) {}

    // World position of the transform.
    static Tween Move(Transform& target, Vector3 to, float duration);
    // Local position of the transform.
    static Tween MoveLocal(Transform& target, Vector3 to, float duration);
    // Anchored position of a UI element (defined by the UI library).
    static Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
    // Local scale.
    static Tween Scale(Transform& target, Vector3 to, float duration);
    // World rotation as Euler degrees; each angle takes the shorter way round.
    static Tween Rotate(Transform& target, Vector3 euler, float duration);
    // Alpha of an image's colour or of a canvas group (defined by the UI library).
    static Tween Fade(Image& target, float to, float duration);
    static Tween Fade(CanvasGroup& target, float to, float duration);
    // Fill amount of an image, 0..1 (defined by the UI library).
    static Tween Fill(Image& target, float to, float duration);

    // Any property of any object: `owner` is what the tween dies with.
    template <class T>
    static Tween To(Object& owner, World& world, std::function<T()> get, std::function<void(const T&)> set,
                    T to, float duration, std::function<T(const T&, const T&, float)> lerp) {
        // States nobody holds any more (finished, dropped by the system and by every handle) are
        // made fresh and used again: a camera that starts a tween each frame allocates nothing.
        static std::vector<std::shared_ptr<ValueTween<T>>> pool;
        std::shared_ptr<ValueTween<T>> s;
        for (const auto& p : pool)
            if (p.use_count() == 1) {
                s = p;
                *s = ValueTween<T>();
                break;
            }
        if (!s) {
            s = std::make_shared<ValueTween<T>>();
            if (pool.size() < 64)
                pool.push_back(s);
        }
        s->get = std::move(get);
        s->set = std::move(set);
        s->lerp = std::move(lerp);
        s->to = to;
        return Start(world, owner, std::move(s), duration);
    }

    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // Runs on the unscaled clock, for the interface: pages still slide while the game is paused
    // by a time scale of 0. A stopped world clock (World::SetClockPaused) holds it all the same.
    Tween& SetUnscaled();
    // Start value instead of the target's current one; the target takes it at once.
    Tween& From(float value);
    Tween& From(Vector2 value);
    Tween& From(Vector3 value);
    Tween& OnComplete(std::function<void()> action);
    // Stops the tween where it is; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);

    bool isActive() const { return m_state && !m_state->done; }
    TweenState* state() const { return m_state.get(); }

    // Registers a prepared state with the world's TweenSystem (added on first use).
    static Tween Start(World& world, Object& owner, std::shared_ptr<TweenState> state, float duration);

private:
    template <class T> Tween& SetFrom(T value);
    std::shared_ptr<TweenState> m_state;
};

} // namespace hh
