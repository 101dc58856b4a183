/*
 * Chooses by C++ type how a field is read from JSON. Each Codec's Decode either fills `out` and
 * returns true, or reports to the context and returns false; lists and records recurse, extending
 * the JSON pointer as they go. A type without a specialisation is treated as a registered record
 * and goes through TypeRegistry to DecodeFields. References and actions only queue a request in
 * ctx.refs that keeps the address of the field, so decoded objects must stay in place until those
 * requests have run. Separately, NumberParts exposes the numbers inside a field so that range
 * checks can visit them.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/Asset.h"
#include "platform/data/DataAction.h"
#include "platform/data/LoadErrors.h"
#include "platform/data/TypeRegistry.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace hh {

const char* JsonTypeName(const Json& j);
// A bound as it reads in a message: "10000", "0.001".
std::string NumberForMessage(double v);
// Decodes the members of `value` into a registered record (or component) via its fields.
bool DecodeFields(const TypeInfo& type, void* object, const Json& value, DecodeContext& ctx,
                  const std::string& pointer);
// Looks up an asset for an {"<kind>": "path"} value; reports and returns null when missing.
const class Asset* DecodeAsset(const Json& value, DecodeContext& ctx, const std::string& pointer);
// Takes an integer mask as it is, or builds one from a layer name or a list of names, replacing
// the former value of `out`. A list with a bad name returns false but leaves the bits of the good
// names in `out`.
bool DecodeLayerMask(const Json& value, int& out, DecodeContext& ctx, const std::string& pointer);
// The queued request keeps a pointer to `out`, so the action must not be moved or destroyed before
// references are bound.
bool DecodeDataAction(const Json& value, DataAction& out, DecodeContext& ctx, const std::string& pointer);
// Returns null, after reporting, when the name is unregistered or belongs to a type that is not a
// component.
const TypeInfo* ComponentTypeNamed(const std::string& name, DecodeContext& ctx, const std::string& pointer);

// How a field type is read from JSON. Specialised below for every supported kind.
template <class T, class Enable = void> struct Codec {
    // A short label for the kind of value; every specialisation supplies its own.
    static constexpr const char* name = "record";
    // Reached by any type with no specialisation below, so a forgotten registration shows up as a
    // load error and not as a compile error. Fields are decoded straight into `out`: members
    // missing from the JSON keep their defaults, and a failure does not undo fields already set.
    static bool Decode(const Json& v, T& out, DecodeContext& ctx, const std::string& p) {
        const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(T)));
        if (!info) {
            ctx.Error(p, "field type is not registered");
            return false;
        }
        if (!v.is_object()) {
            ctx.Error(p, std::string("expected an object (") + info->name + "), got " + JsonTypeName(v));
            return false;
        }
        return DecodeFields(*info, &out, v, ctx, p);
    }
};

template <> struct Codec<bool> {
    static constexpr const char* name = "bool";
    // Strict on purpose of type: 0, 1 and "true" are refused, not converted.
    static bool Decode(const Json& v, bool& out, DecodeContext& ctx, const std::string& p) {
        if (!v.is_boolean()) {
            ctx.Error(p, std::string("expected a boolean, got ") + JsonTypeName(v));
            return false;
        }
        out = v.get<bool>();
        return true;
    }
};

// Is the JSON integer `v` one that a T holds as written? (2^32 + 5 would wrap to 5.)
template <class T> bool FitsInteger(const Json& v) {
    // The parser stores non-negative integers as unsigned, so most values take this path. For a
    // 32-bit int, 4294967301 is compared with 2147483647 and refused. Call this only on a JSON
    // integer.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    // Only signed storage is left here. For an unsigned T the sign is tested before the cast,
    // since -1 as a 64-bit unsigned would be 18446744073709551615.
    const std::int64_t n = v.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>)
        return n >= 0 &&
               static_cast<std::uint64_t>(n) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    else
        return n >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
               n <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
}

template <class T> struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* name = "integer";
    static bool Decode(const Json& v, T& out, DecodeContext& ctx, const std::string& p) {
        // A number written as 3.0 is stored as floating point by the parser, so it is refused here
        // even though its value is whole.
        if (!v.is_number_integer()) {
            ctx.Error(p, std::string("expected an integer, got ") + JsonTypeName(v));
            return false;
        }
        if (!FitsInteger<T>(v)) {
            ctx.Error(p, "is too large for a " + std::to_string(8 * sizeof(T)) + "-bit integer");
            return false;
        }
        // Must follow FitsInteger, because get<T>() converts without a range check.
        out = v.get<T>();
        return true;
    }
};

// Reads a JSON number as a float; refuses what a float cannot hold (1e39 would become infinity).
bool DecodeFloat(const Json& v, float& out, DecodeContext& ctx, const std::string& p);

template <class T> struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* name = "number";
    // Goes through float even when T is double, so a double field has the range and precision of a
    // float. `out` is written only on success.
    static bool Decode(const Json& v, T& out, DecodeContext& ctx, const std::string& p) {
        float f = 0;
        if (!DecodeFloat(v, f, ctx, p))
            return false;
        out = static_cast<T>(f);
        return true;
    }
};

template <> struct Codec<std::string> {
    static constexpr const char* name = "string";
    static bool Decode(const Json& v, std::string& out, DecodeContext& ctx, const std::string& p) {
        if (!v.is_string()) {
            ctx.Error(p, std::string("expected a string, got ") + JsonTypeName(v));
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
};

// Enums by name or by value.
template <class T> struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr const char* name = "enum";
    static bool Decode(const Json& v, T& out, DecodeContext& ctx, const std::string& p) {
        // The enum must be registered, because its names and values exist at run time only in
        // EnumInfo.
        const EnumInfo* info = TypeRegistry::Get().FindEnum(std::type_index(typeid(T)));
        if (!info) {
            ctx.Error(p, "enum type is not registered");
            return false;
        }
        // A number is accepted only when a registered enumerator has it: with values 0, 1 and 2, a
        // 3 is reported and `out` stays as it was.
        if (v.is_number_integer()) {
            int n = v.get<int>();
            for (auto& [key, value] : info->values)
                if (value == n) {
                    out = static_cast<T>(n);
                    return true;
                }
            ctx.Error(p, "no " + info->name + " has the value " + std::to_string(n));
            return false;
        }
        // Names must match exactly, including case. Those passed over are collected so that a miss
        // can suggest a near one.
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            std::vector<std::string> names;
            for (auto& [key, value] : info->values) {
                if (key == s) {
                    out = static_cast<T>(value);
                    return true;
                }
                names.push_back(key);
            }
            ctx.Error(p, "unknown " + info->name + " \"" + s + "\"" + DidYouMean(s, names));
            return false;
        }
        ctx.Error(p, std::string("expected a name or number of ") + info->name + ", got " + JsonTypeName(v));
        return false;
    }
};

// Without allowLess the list must hold exactly n numbers. With it a shorter list, even an empty
// one, is accepted and the remaining entries of `out` are not touched, so the caller must preset
// them.
bool DecodeFloats(const Json& v, float* out, int n, DecodeContext& ctx, const std::string& p,
                  bool allowLess = false);

template <> struct Codec<Vector2> {
    static constexpr const char* name = "vector2";
    static bool Decode(const Json& v, Vector2& out, DecodeContext& ctx, const std::string& p) {
        // Can stay uninitialised: it is read only after DecodeFloats has filled both entries.
        float f[2];
        if (!DecodeFloats(v, f, 2, ctx, p))
            return false;
        out = {f[0], f[1]};
        return true;
    }
};
template <> struct Codec<Vector3> {
    static constexpr const char* name = "vector3";
    static bool Decode(const Json& v, Vector3& out, DecodeContext& ctx, const std::string& p) {
        float f[3];
        if (!DecodeFloats(v, f, 3, ctx, p))
            return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
};
// Rotations are written as Euler angles in degrees.
template <> struct Codec<Quaternion> {
    static constexpr const char* name = "rotation";
    // Reads the angles through the Vector3 codec, so a wrong length or element is reported as for
    // any three-number list, and `out` changes only when all three are valid.
    static bool Decode(const Json& v, Quaternion& out, DecodeContext& ctx, const std::string& p) {
        Vector3 e;
        if (!Codec<Vector3>::Decode(v, e, ctx, p))
            return false;
        out = Quaternion::Euler(e);
        return true;
    }
};
// [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <> struct Codec<Color> {
    static constexpr const char* name = "color";
    // A list's channels are stored as written, without clamping to 0..1; a three-channel colour
    // gets alpha 1.
    static bool Decode(const Json& v, Color& out, DecodeContext& ctx, const std::string& p);
};
template <> struct Codec<LayerMask> {
    static constexpr const char* name = "layer mask";
    static bool Decode(const Json& v, LayerMask& out, DecodeContext& ctx, const std::string& p) {
        return DecodeLayerMask(v, out.value, ctx, p);
    }
};
template <> struct Codec<DataAction> {
    static constexpr const char* name = "action";
    static bool Decode(const Json& v, DataAction& out, DecodeContext& ctx, const std::string& p) {
        return DecodeDataAction(v, out, ctx, p);
    }
};

template <class T> struct Codec<std::vector<T>> {
    static constexpr const char* name = "list";
    static bool Decode(const Json& v, std::vector<T>& out, DecodeContext& ctx, const std::string& p) {
        if (!v.is_array()) {
            ctx.Error(p, std::string("expected a list, got ") + JsonTypeName(v));
            return false;
        }
        // Sized first so that references deferred into elements keep stable addresses.
        out.clear();
        // Clearing first makes every element start as a fresh T. With resize alone, record
        // elements from an earlier decode would keep members that the new JSON leaves out.
        out.resize(v.size());
        bool ok = true;
        // Decodes every element even after a failure, so all bad ones are reported together. For
        // strings, ["a", 5, "c"] leaves "a", an empty string and "c", reports the pointer ending
        // in /1 and returns false.
        for (size_t i = 0; i < v.size(); ++i)
            ok = Codec<T>::Decode(v[i], out[i], ctx, p + "/" + std::to_string(i)) && ok;
        return ok;
    }
};

template <class T> struct Codec<AssetRef<T>> {
    static constexpr const char* name = "asset";
    static bool Decode(const Json& v, AssetRef<T>& out, DecodeContext& ctx, const std::string& p) {
        // Reset first, so null in the data means "no asset" and a failed lookup cannot leave the
        // previous one in place.
        out.asset = nullptr;
        if (v.is_null())
            return true;
        const Asset* a = DecodeAsset(v, ctx, p);
        if (!a)
            return false;
        // The kind comes from the data, so the loaded asset may be of another class than the field
        // wants. The cast catches that, and leaves the field null when it does not fit.
        out.asset = dynamic_cast<const T*>(a);
        if (!out.asset) {
            ctx.Error(p, "asset \"" + a->path + "\" is a " + a->kind + ", not what this field takes");
            return false;
        }
        return true;
    }
};

// Shared reading of {"ref": "path", "component": "Type"}.
bool ReadRefSpec(const Json& v, std::string& path, std::string& component, DecodeContext& ctx,
                 const std::string& p);

template <class T> struct Codec<Ref<T>> {
    static constexpr const char* name = "reference";
    // True means that the reference is well formed, not that its target exists: the field stays
    // null until the queued request is bound. Null in the data is a valid empty reference.
    static bool Decode(const Json& v, Ref<T>& out, DecodeContext& ctx, const std::string& p) {
        out = nullptr;
        if (v.is_null())
            return true;
        std::string path, component;
        if (!ReadRefSpec(v, path, component, ctx, p))
            return false;
        RefRequest r;
        r.scope = ctx.scope;
        r.path = path;
        r.pointer = p;
        // The request writes through this raw pointer later, so the Ref must keep its address; the
        // list codec sizes its vector up front for the same reason.
        Ref<T>* slot = &out;
        if constexpr (std::is_same_v<T, GameObject>) {
            // The object found at the path is itself the target, so there are no components to
            // search and binding cannot fail.
            r.bind = [slot](GameObject& go) {
                *slot = &go;
                return true;
            };
        } else if constexpr (std::is_same_v<T, Transform>) {
            // Uses the object's own transform, again with no search through its components.
            r.bind = [slot](GameObject& go) {
                *slot = &go.transform();
                return true;
            };
        } else {
            // The optional "component" key narrows the match. If T is a base class, naming a
            // derived type binds only to a component of that type or one derived from it.
            const TypeInfo* named = nullptr;
            if (!component.empty()) {
                named = ComponentTypeNamed(component, ctx, p);
                if (!named)
                    return false;
            }
            // Used only to word messages; an unregistered T can still be bound, because matching
            // relies on dynamic_cast.
            const TypeInfo* self = TypeRegistry::Get().Find(std::type_index(typeid(T)));
            r.wanted = named ? named->name : (self ? self->name : std::string("the referenced component"));
            std::string wantedName = named ? named->name : std::string();
            // Applies the same two tests as bind, without binding: the component must convert to
            // T, so that the slot can hold it, and must also be of the named type if one was
            // given. The name is captured by value because this outlives the call.
            r.accepts = [wantedName](const Component& c) {
                if (!dynamic_cast<const T*>(&c))
                    return false;
                return wantedName.empty() || TypeNameIs(c, wantedName);
            };
            // Binds the first match in component order, so when an object has several components
            // that fit, their order decides. Returns false, leaving the slot null, when none fits.
            r.bind = [slot, wantedName](GameObject& go) {
                for (auto& c : go.components())
                    if (T* t = dynamic_cast<T*>(c.get()))
                        if (wantedName.empty() || TypeNameIs(*c, wantedName)) {
                            *slot = t;
                            return true;
                        }
                return false;
            };
        }
        // A context without a collector checks the reference but leaves it null.
        if (ctx.refs)
            ctx.refs->Defer(std::move(r));
        return true;
    }
    static bool TypeNameIs(const Component& c, const std::string& wanted);
};

// Is `c` of the registered type `wanted` (or derived from it)?
bool ComponentIsA(const Component& c, const std::string& wanted);

// Defined here, after ComponentIsA is declared, because the call does not depend on T and its name
// must already be known.
template <class T> bool Codec<Ref<T>>::TypeNameIs(const Component& c, const std::string& wanted) {
    return ComponentIsA(c, wanted);
}

// The designer numbers held by a field of type T, for range checks. `numeric` types are counts,
// sizes, speeds and the like: each such field must be registered with a range. Colours and
// rotations need none beyond being finite (a colour is clamped as it is drawn, an angle wraps);
// enums and layer masks are checked by their codecs.
template <class T, class Enable = void> struct NumberParts { static constexpr bool numeric = false; };
template <class T>
struct NumberParts<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    // Each specialisation pairs numeric with All, which passes the numbers to f as doubles and
    // returns false as soon as f does. Integers beyond 2^53 may be rounded on the way.
    static constexpr bool numeric = true;
    template <class F> static bool All(const T& v, F&& f) { return f(static_cast<double>(v)); }
};
template <> struct NumberParts<Vector2> {
    static constexpr bool numeric = true;
    // The && stops at the first component refused, so y is not visited when x fails.
    template <class F> static bool All(const Vector2& v, F&& f) { return f(v.x) && f(v.y); }
};
template <> struct NumberParts<Vector3> {
    static constexpr bool numeric = true;
    template <class F> static bool All(const Vector3& v, F&& f) { return f(v.x) && f(v.y) && f(v.z); }
};
// Chosen only when the element type is numeric itself, which lets lists of vectors and lists of
// lists work. A list of strings or records falls back to the primary template and needs no range.
template <class T> struct NumberParts<std::vector<T>, std::enable_if_t<NumberParts<T>::numeric>> {
    static constexpr bool numeric = true;
    // An empty list passes, as it has no number to refuse. For the points (1, 2) and (3, -1) with
    // a test for >= 0, f sees 1, 2, 3 and -1, then the result is false. f is handed on without
    // being forwarded, because it is called again for the next element.
    template <class F> static bool All(const std::vector<T>& v, F&& f) {
        for (const T& e : v)
            if (!NumberParts<T>::All(e, f))
                return false;
        return true;
    }
};

} // namespace hh
