/*
 * Checks the fields of sound descriptions for the score and tone parsers. Problems are added to
 * the shared error list with a JSON pointer and counted, and parsing goes on, so a caller compares
 * the count before and after to learn whether its part was good.
 */
#include "platform/audio/SynthReader.h"

#include <sstream>

namespace hh {

namespace {

std::string Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace

void SynthReader::Number(const Json& object, const char* key, const std::string& at, float min, float max,
                         float& out) {
    if (!object.is_object() || !object.contains(key))
        return;
    const Json& v = object[key];
    std::string p = at + "/" + key;
    if (!v.is_number()) {
        Fail(p, "expected a number");
        return;
    }
    float f = v.get<float>();
    // Written as "not inside" so that a NaN, which fails both comparisons, is refused as well. On
    // refusal `out` keeps its earlier value.
    if (!(f >= min && f <= max)) {
        Fail(p, "expected a number from " + Text(min) + " to " + Text(max) + ", not " + Text(f));
        return;
    }
    out = f;
}

void SynthReader::OnlyKeys(const Json& object, const std::string& at, const std::vector<std::string>& known) {
    if (!object.is_object())
        return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        for (const std::string& k : known)
            ok = ok || k == it.key();
        if (!ok)
            Fail(at + "/" + it.key(), "unknown field \"" + it.key() + "\"" + DidYouMean(it.key(), known));
    }
}

bool SynthReader::IsObject(const Json& value, const std::string& at, const char* what) {
    if (value.is_object())
        return true;
    Fail(at, std::string("expected ") + what);
    return false;
}

} // namespace hh
