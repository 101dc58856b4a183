/*
 * Registers the ease names and the curve types with the reflection layer, so that data can name
 * them.
 */
#include "platform/tween/RegisterTweenTypes.h"

#include "platform/data/Reflect.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace hh {

void RegisterTweenTypes() {
    std::vector<std::pair<std::string, int>> names;
    // Relies on Linear being first, InOutBack last and the values consecutive; an ease added after
    // InOutBack would not be registered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBack); ++e)
        names.emplace_back(EaseName(static_cast<Ease>(e)), e);
    ReflectEnum<Ease>("Ease", std::move(names));

    Reflect<Keyframe>("Keyframe")
        .RangedField("time", &Keyframe::time, 0, 3600)
        .RangedField("value", &Keyframe::value, -100000, 100000)
        .RangedField("inTangent", &Keyframe::inTangent, -100000, 100000)
        .RangedField("outTangent", &Keyframe::outTangent, -100000, 100000);
    Reflect<AnimationCurve>("AnimationCurve").Field("keys", &AnimationCurve::keys);
}

} // namespace hh
