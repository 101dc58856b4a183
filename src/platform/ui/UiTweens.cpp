// The tween factories whose targets are UI elements live with the UI, which the tween
// library does not depend on.
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hh {

namespace {
float LerpFloat(const float& a, const float& b, float k) {
    return a + (b - a) * k;
}
Vector2 LerpVector2(const Vector2& a, const Vector2& b, float k) {
    return a + (b - a) * k;
}
} // namespace

Tween Tween::AnchorPos(RectTransform& target, Vector2 to, float duration) {
    RectTransform* r = &target;
    return To<Vector2>(
        target, target.world(), [r] { return r->anchoredPosition(); },
        [r](const Vector2& v) { r->SetAnchoredPosition(v); }, to, duration, LerpVector2);
}

Tween Tween::Fade(Image& target, float to, float duration) {
    Image* i = &target;
    return To<float>(
        target, target.world(), [i] { return i->color.a; }, [i](const float& a) { i->color.a = a; }, to,
        duration, LerpFloat);
}

Tween Tween::Fade(CanvasGroup& target, float to, float duration) {
    CanvasGroup* g = &target;
    return To<float>(
        target, target.world(), [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, to, duration,
        LerpFloat);
}

Tween Tween::Fill(Image& target, float to, float duration) {
    Image* i = &target;
    // Overshooting eases must not push the fill outside 0..1.
    return To<float>(
        target, target.world(), [i] { return i->fillAmount; }, [i](const float& f) { i->SetFillAmount(f); },
        to, duration, LerpFloat);
}

} // namespace hh
