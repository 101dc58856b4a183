/*
 * Describes the ease names and the curve types to the reflection layer by name.
 */
#include "platform/tween/RegisterTweenTypes.h"

#include "platform/data/Reflect.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace hh {

void RegisterTweenTypes() {
    std::vector<std::pair<std::string, int>> names;
    // Relies on Linear being first, InOutBack last and no gaps between. An ease added after
    // InOutBack would not be registered unless this bound moves too.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBack); ++e)
        names.emplace_back(EaseName(static_cast<Ease>(e)), e);
    ReflectEnum<Ease>("Ease", std::move(names));

    Reflect<Keyframe>("Keyframe")
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
    Reflect<AnimationCurve>("AnimationCurve").Field("keys", &AnimationCurve::keys);
}

} // namespace hh
