#pragma once

#include "platform/data/FieldCodec.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace hh {

// Registers a component or record type with its designer-set fields and bindable methods:
//   Reflect<MainChar>("MainChar").Field("m_MoveSpeed", &MainChar::m_MoveSpeed);
// Field defaults are the constructor's; data overrides them. Fields of a base class are
// registered with the base's member pointer on the derived type.
template <class T> class Reflect {
public:
    explicit Reflect(const std::string& name) {
        TypeRegistry& reg = TypeRegistry::Get();
        if (TypeInfo* existing = reg.FindMutable(std::type_index(typeid(T)))) {
            m_info = existing;
            m_fresh = false;
            return;
        }
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = std::type_index(typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            info->isComponent = true;
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
                info->prototype = info->create();
            }
            info->downcast = [](Component& c) { return static_cast<void*>(static_cast<T*>(&c)); };
            info->isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        } else if constexpr (std::is_default_constructible_v<T>) {
            info->recordDefaults = std::make_shared<const T>();
        }
        m_info = &reg.Add(std::move(info));
    }

    template <class C, class F> Reflect& Field(const std::string& name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base of it");
        return AddField<F>(name,
                           [member](void* object, const Json& v, DecodeContext& ctx, const std::string& p) {
                               T& self = *static_cast<T*>(object);
                               return Codec<F>::Decode(v, self.*member, ctx, p);
                           });
    }

    // A field whose decoded value must also pass `valid`; otherwise the load fails at that field
    // with `message` (a ray count of 0, an empty layer mask).
    template <class C, class F>
    Reflect& CheckedField(const std::string& name, F C::*member, std::function<bool(const F&)> valid,
                          std::string message) {
        return ValidatedField<C, F>(
            name, member, [valid = std::move(valid), message = std::move(message)](const F& v, std::string&) {
                return valid(v) ? std::string() : message;
            });
    }

    // A field whose decoded value is checked by `problem`: it returns "" when the value is good, or
    // the message, with `at` set to where below the field the fault lies ("/2" for a list's third).
    template <class C, class F>
    Reflect& ValidatedField(const std::string& name, F C::*member,
                            std::function<std::string(const F&, std::string& at)> problem) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base of it");
        return AddField<F>(
            name, [member, problem](void* object, const Json& v, DecodeContext& ctx, const std::string& p) {
                F value{};
                if (!Codec<F>::Decode(v, value, ctx, p))
                    return false;
                std::string at;
                if (std::string message = problem(value, at); !message.empty()) {
                    ctx.Error(p + at, message);
                    return false;
                }
                static_cast<T*>(object)->*member = value;
                return true;
            });
    }

    // A number (or each part of a vector, range or list) that must lie in [lo, hi]. Every designer
    // number is registered this way: the bounds are far beyond what a designer needs, short of
    // what breaks (a count that stalls a frame, a speed that flings the thief out of the world).
    template <class C, class F>
    Reflect& RangedField(const std::string& name, F C::*member, double lo, double hi) {
        static_assert(NumberParts<F>::numeric, "a range needs a field of numbers");
        CheckedField<C, F>(
            name, member, [lo, hi](const F& v) { return InRange(v, lo, hi); },
            "must be from " + NumberForMessage(lo) + " to " + NumberForMessage(hi));
        if (m_fresh) {
            FieldInfo& f = m_info->fields.back();
            f.ranged = true;
            f.lo = lo;
            f.hi = hi;
            f.inRange = [member, lo, hi](const void* object) {
                return InRange(static_cast<const T*>(object)->*member, lo, hi);
            };
        }
        return *this;
    }

    // Marks the field registered last as a reference the code relies on: loading refuses data that
    // leaves it unset or null, or (with `componentInChildren`) whose objects lack that component.
    Reflect& Required(std::string componentInChildren = "") {
        if (m_fresh && !m_info->fields.empty()) {
            m_info->fields.back().required = true;
            m_info->fields.back().requiredInChildren = std::move(componentInChildren);
        }
        return *this;
    }

    Reflect& Method(const std::string& name, void (T::*method)()) {
        return AddMethod(name, "", [method](T& t, const Json&) { (t.*method)(); });
    }
    Reflect& Method(const std::string& name, void (T::*method)(bool)) {
        return AddMethod(name, "bool",
                         [method](T& t, const Json& a) { (t.*method)(a.is_boolean() && a.get<bool>()); });
    }
    Reflect& Method(const std::string& name, void (T::*method)(int)) {
        return AddMethod(name, "int",
                         [method](T& t, const Json& a) { (t.*method)(a.is_number() ? a.get<int>() : 0); });
    }
    Reflect& Method(const std::string& name, void (T::*method)(float)) {
        return AddMethod(name, "float", [method](T& t, const Json& a) {
            (t.*method)(a.is_number() ? a.get<float>() : 0.0f);
        });
    }

    TypeInfo& info() { return *m_info; }

private:
    template <class F> static bool InRange(const F& v, double lo, double hi) {
        return NumberParts<F>::All(v, [lo, hi](double d) { return d >= lo && d <= hi; }); // false for NaN
    }

    // A component's "type" key names the component in data; a field by that name could never
    // be set, so registering one is a programming error caught at start-up.
    void RefuseLoaderKey(const std::string& name) const {
        if (m_info->isComponent && name == "type") {
            std::fprintf(stderr, "Reflect<%s>: a component field may not be called \"%s\"\n",
                         m_info->name.c_str(), name.c_str());
            std::abort();
        }
    }

    // A field of data type F, read by `decode(object, value, context, pointer)`.
    template <class F, class D> Reflect& AddField(const std::string& name, D decode) {
        if (!m_fresh)
            return *this;
        RefuseLoaderKey(name);
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<F>::name;
        f.numeric = NumberParts<F>::numeric;
        f.decode = std::move(decode);
        m_info->fields.push_back(std::move(f));
        return *this;
    }

    template <class F> Reflect& AddMethod(const std::string& name, const char* argType, F f) {
        if (!m_fresh)
            return *this;
        MethodInfo m;
        m.name = name;
        m.argType = argType;
        m.invoke = [f](Component& c, const Json& arg) { f(static_cast<T&>(c), arg); };
        m_info->methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo* m_info = nullptr;
    bool m_fresh = true;
};

// Registers an enum's names and values: ReflectEnum<GameState>("GameState", {{"Lobby", 0}, ...}).
template <class E>
void ReflectEnum(const std::string& name, std::vector<std::pair<std::string, int>> values) {
    TypeRegistry::Get().AddEnum(std::type_index(typeid(E)), EnumInfo{name, std::move(values)});
}

} // namespace hh
