/*
 * Turns parsed JSON into values in registered C++ objects and reports problems to the
 * DecodeContext under a JSON pointer to the offending value. DecodeFields walks an object's
 * members and passes each to its field's decode function, while the Codec templates call the other
 * functions here for assets, layers, colours, number lists, references and actions. Names of types
 * and methods are looked up in TypeRegistry, so types must be registered before decoding starts.
 * An action's target is not resolved here: a request is queued in ctx.refs and writes into the
 * decoded object later, so that object must not move in between.
 */
#include "platform/data/FieldCodec.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace hh {

// Uses the stream's default of six significant digits, so 1e39 reads "1e+39" and 1234567 reads
// "1.23457e+06".
std::string NumberForMessage(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The text carries its own article so that it can follow "got " in a message. The parser keeps
// non-negative integers as unsigned and negative ones as signed, so both cases are needed to name
// an integer.
const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

// `value` must be an object, which the record codec checks first, because key() throws on other
// values. Fields that the JSON does not mention keep what they held, and a false return can leave
// other fields already written.
bool DecodeFields(const TypeInfo& type, void* object, const Json& value, DecodeContext& ctx,
                  const std::string& pointer) {
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        // These two keys belong to the component entry itself, so they are passed over instead of
        // being reported as unknown fields. On a plain record they are looked up like other names.
        if (type.isComponent && (key == "type" || key == "enabled"))
            continue;
        std::string p = pointer + "/" + key;
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            ctx.Error(p,
                      "unknown field \"" + key + "\" on " + type.name + DidYouMean(key, type.FieldNames()));
            ok = false;
            continue;
        }
        // decode stands before `&& ok` so that it still runs after an earlier failure; one pass
        // then reports the problems of all the members.
        ok = f->decode(object, it.value(), ctx, p) && ok;
    }
    return ok;
}

const Asset* DecodeAsset(const Json& value, DecodeContext& ctx, const std::string& pointer) {
    // The size test comes before begin().value(), which an empty object could not supply. The
    // single key is the kind and its value the path: {"sprite": "icons/bed"} loads kind "sprite",
    // path "icons/bed".
    if (!value.is_object() || value.size() != 1 || !value.begin().value().is_string()) {
        ctx.Error(pointer,
                  std::string("expected an asset reference such as {\"sprite\": \"icons/bed\"}, got ") +
                      JsonTypeName(value));
        return nullptr;
    }
    const std::string kind = value.begin().key();
    const std::string path = value.begin().value().get<std::string>();
    if (!ctx.assets) {
        ctx.Error(pointer, "no asset database to load \"" + path + "\" from");
        return nullptr;
    }
    std::string problem;
    const Asset* a = ctx.assets->Load(kind, path, &problem);
    if (!a)
        ctx.Error(pointer, problem);
    return a;
}

bool DecodeLayerMask(const Json& value, int& out, DecodeContext& ctx, const std::string& pointer) {
    if (value.is_number_integer()) {
        out = value.get<int>();
        return true;
    }
    // Adds the bit of one named layer. Layers 3 and 5 give 8 | 32 = 40, and a name listed twice
    // changes nothing.
    auto one = [&](const Json& name, const std::string& p) -> bool {
        if (!name.is_string()) {
            ctx.Error(p, std::string("expected a layer name, got ") + JsonTypeName(name));
            return false;
        }
        int layer = LayerMask::NameToLayer(name.get<std::string>());
        if (layer < 0) {
            // Gathers the names in use for the suggestion, leaving out unnamed slots so that a
            // blank is never proposed.
            std::vector<std::string> names;
            for (int i = 0; i < 32; ++i)
                if (!LayerMask::LayerToName(i).empty())
                    names.push_back(LayerMask::LayerToName(i));
            ctx.Error(p, "unknown layer \"" + name.get<std::string>() + "\"" +
                             DidYouMean(name.get<std::string>(), names));
            return false;
        }
        out |= 1 << layer;
        return true;
    };
    // Cleared because the names are OR-ed in; without this the field's previous layers would stay
    // set. An empty list therefore yields 0.
    out = 0;
    if (value.is_string())
        return one(value, pointer);
    if (value.is_array()) {
        bool ok = true;
        for (size_t i = 0; i < value.size(); ++i)
            ok = one(value[i], pointer + "/" + std::to_string(i)) && ok;
        return ok;
    }
    ctx.Error(pointer, std::string("expected a layer mask (number, name or list of names), got ") +
                           JsonTypeName(value));
    return false;
}

// Stops at the first bad element, so `out` may be partly written on failure. The vector and colour
// codecs read into a local array for that reason and assign only on success.
bool DecodeFloats(const Json& v, float* out, int n, DecodeContext& ctx, const std::string& p,
                  bool allowLess) {
    if (!v.is_array() ||
        (allowLess ? v.size() > static_cast<size_t>(n) : v.size() != static_cast<size_t>(n))) {
        ctx.Error(p, "expected a list of " + std::to_string(n) + " numbers, got " + JsonTypeName(v) +
                         (v.is_array() ? " of " + std::to_string(v.size()) : std::string()));
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i)
        if (!DecodeFloat(v[i], out[i], ctx, p + "/" + std::to_string(i)))
            return false;
    return true;
}

bool DecodeFloat(const Json& v, float& out, DecodeContext& ctx, const std::string& p) {
    if (!v.is_number()) {
        ctx.Error(p, std::string("expected a number, got ") + JsonTypeName(v));
        return false;
    }
    const double d = v.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused along with
    // values above about 3.4e38.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        ctx.Error(p, "is beyond the range of a number (" + NumberForMessage(d) + ")");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool Codec<Color>::Decode(const Json& v, Color& out, DecodeContext& ctx, const std::string& p) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) {
            ctx.Error(p, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
            return false;
        }
        // Reads two hex digits at position i as 0..1. "#ff8000" gives 255/255 = 1, 128/255 = about
        // 0.502 and 0, with alpha 1 because only nine characters carry one.
        auto byte = [&](size_t i) {
            return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return true;
    }
    // Alpha is preset to 1 because a three-element list fills only the first three entries.
    // Anything else is held to four numbers, so the error message asks for four.
    float f[4] = {0, 0, 0, 1};
    if (!DecodeFloats(v, f, v.is_array() && v.size() == 3 ? 3 : 4, ctx, p))
        return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// `component` is left untouched when the key is absent, so callers pass in an empty string and
// read empty as "no type named".
bool ReadRefSpec(const Json& v, std::string& path, std::string& component, DecodeContext& ctx,
                 const std::string& p) {
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
        ctx.Error(p, std::string("expected a reference {\"ref\": \"path\"}, got ") + JsonTypeName(v));
        return false;
    }
    // Refuses unknown keys so that a misspelt "component" is reported and does not silently widen
    // the reference.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "ref" && it.key() != "component") {
            ctx.Error(p + "/" + it.key(), "unknown key \"" + it.key() + "\" in a reference");
            return false;
        }
    path = v["ref"].get<std::string>();
    if (v.contains("component")) {
        if (!v["component"].is_string()) {
            ctx.Error(p + "/component", "expected a component type name");
            return false;
        }
        component = v["component"].get<std::string>();
    }
    return true;
}

const TypeInfo* ComponentTypeNamed(const std::string& name, DecodeContext& ctx, const std::string& pointer) {
    const TypeInfo* t = TypeRegistry::Get().Find(name);
    // A registered record is refused too, since it could not be attached to an object.
    if (!t || !t->isComponent) {
        ctx.Error(pointer, "unknown component type \"" + name + "\"" +
                               DidYouMean(name, TypeRegistry::Get().ComponentNames()));
        return nullptr;
    }
    return t;
}

// Compares the object's runtime type first, then falls back on isA for derived types. An
// unregistered name matches nothing.
bool ComponentIsA(const Component& c, const std::string& wanted) {
    const TypeInfo* t = TypeRegistry::Get().Find(wanted);
    if (!t)
        return false;
    if (std::type_index(typeid(c)) == t->type)
        return true;
    // Derived types count: ask the registered type whether `c` is one of its kind.
    if (t->isA)
        return t->isA(c);
    return false;
}

// Works in two stages: the type, method and argument are checked now, while the target is bound
// later through a pointer to `out`, which must stay at its address until then.
bool DecodeDataAction(const Json& v, DataAction& out, DecodeContext& ctx, const std::string& p) {
    if (!v.is_object() || !v.contains("method") || !v["method"].is_string() || !v.contains("component") ||
        !v["component"].is_string() || !v.contains("ref") || !v["ref"].is_string()) {
        ctx.Error(p, "expected an action {\"ref\": \"path\", \"component\": \"Type\", \"method\": \"Name\"}");
        return false;
    }
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "ref" && it.key() != "component" && it.key() != "method" && it.key() != "arg") {
            ctx.Error(p + "/" + it.key(), "unknown key \"" + it.key() + "\" in an action");
            return false;
        }
    const TypeInfo* type = ComponentTypeNamed(v["component"].get<std::string>(), ctx, p + "/component");
    if (!type)
        return false;
    std::string method = v["method"].get<std::string>();
    const MethodInfo* m = type->FindMethod(method);
    if (!m) {
        std::vector<std::string> names;
        for (const MethodInfo& mi : type->methods)
            names.push_back(mi.name);
        ctx.Error(p + "/method",
                  "no bindable method \"" + method + "\" on " + type->name + DidYouMean(method, names));
        return false;
    }
    out.method = m;
    // Without "arg" the method is handed a null Json.
    out.arg = v.contains("arg") ? v["arg"] : Json();
    // A number handed to the method must fit its parameter: 1e39 would arrive as infinity.
    if (v.contains("arg")) {
        // f and n are discarded: the codecs run only for their checks and messages, and the method
        // receives the original Json.
        float f = 0;
        int n = 0;
        if (m->argType == "float" && !DecodeFloat(out.arg, f, ctx, p + "/arg"))
            return false;
        if (m->argType == "int" && !Codec<int>::Decode(out.arg, n, ctx, p + "/arg"))
            return false;
    }
    out.description = type->name + "." + method;
    RefRequest r;
    r.scope = ctx.scope;
    r.path = v["ref"].get<std::string>();
    r.pointer = p;
    r.wanted = type->name;
    std::string wanted = type->name;
    DataAction* slot = &out;
    r.accepts = [wanted](const Component& c) { return ComponentIsA(c, wanted); };
    // Takes the first component of the wanted type in the object's component order; false tells
    // the resolver that there was none. The captures are copies because this runs after the
    // function has returned.
    r.bind = [slot, wanted](GameObject& go) {
        for (auto& c : go.components())
            if (ComponentIsA(*c, wanted)) {
                slot->target = c.get();
                return true;
            }
        return false;
    };
    // With no collector in the context the action is still checked, but its target stays unbound.
    if (ctx.refs)
        ctx.refs->Defer(std::move(r));
    return true;
}

// A decoded action has its method at once but its target only after the deferred bind, and a
// default-made one has neither, so both are tested.
void DataAction::Invoke() const {
    if (Component* c = target.get())
        if (method)
            method->invoke(*c, arg);
}

} // namespace hh
