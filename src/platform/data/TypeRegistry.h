#pragma once

#include "platform/data/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace hh {

class Component;
class GameObject;
class AssetDatabase;
class LoadErrors;

// A reference written in data that is bound once the whole object tree exists.
struct RefRequest {
    int scope = 0;       // node the path starts from (the root of the file that wrote it)
    std::string path;    // "Body/Hinge"; "" is the scope node itself
    std::string pointer; // where it was written, for errors
    std::string wanted;  // what the target must carry ("Animator"), "" for any object
    // Binds the field to the object found; false when the object lacks what is wanted.
    std::function<bool(GameObject&)> bind;
    // Would a component of this kind satisfy the request? (checked at load against the data)
    std::function<bool(const Component&)> accepts;
};

// Where references go while fields are decoded: checked against the data at load, bound to
// live objects when a template is instantiated.
class RefSink {
public:
    virtual ~RefSink() = default;
    virtual void Defer(RefRequest request) = 0;
};

// Everything a field decoder needs: where to report, assets, and the reference sink.
struct DecodeContext {
    LoadErrors* errors = nullptr;
    std::string file;
    AssetDatabase* assets = nullptr;
    RefSink* refs = nullptr;
    int scope = 0;
    void Error(const std::string& pointer, const std::string& message) const;
};

// A designer-set field: decodes JSON into the field of an object of the owning type.
struct FieldInfo {
    std::string name;
    std::string typeName;
    // `object` points at the owning type (component or record), exactly.
    std::function<bool(void* object, const Json& value, DecodeContext& ctx, const std::string& pointer)>
        decode;
    // A reference the component's code relies on: data must set it (no null, in lists neither).
    bool required = false;
    // With `required`: the referenced objects must also carry this component, on themselves or
    // on an object below them ("Image" for a menu entry whose picture fades).
    std::string requiredInChildren;
    // Holds designer numbers (a count, size, speed): such a field is registered with a range.
    bool numeric = false;
    bool ranged = false;
    double lo = 0, hi = 0; // the range, when `ranged`
    // With `ranged`: does the field of `object` (of the owning type) lie in the range?
    std::function<bool(const void* object)> inRange;
};

// A method that data can bind to (button actions), with no or one argument.
struct MethodInfo {
    std::string name;
    std::string argType; // "", "bool", "int", "float", "string"
    std::function<void(Component&, const Json& arg)> invoke;
};

// A registered component type or plain record type.
struct TypeInfo {
    std::string name;
    bool isComponent = false;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create; // components only
    std::function<void*(Component&)> downcast;          // components only
    std::unique_ptr<Component> prototype;               // for "is a" checks of references
    std::shared_ptr<const void> recordDefaults;         // records only: a default-made one
    std::function<bool(const Component&)> isA;          // is this component of this type?
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
    std::vector<std::string> FieldNames() const;
};

// A registered enum: names and values, read from either.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
};

// Every type that data files may name. Filled once at start-up by the modules' Register
// functions; read-only afterwards.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    TypeInfo* FindMutable(std::type_index type);
    std::vector<std::string> ComponentNames() const;
    // Every registered type, components and records, in registration order.
    std::vector<const TypeInfo*> Types() const;

    void AddEnum(std::type_index type, EnumInfo info);
    const EnumInfo* FindEnum(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::map<std::string, TypeInfo*> m_byName;
    std::map<std::type_index, TypeInfo*> m_byType;
    std::map<std::type_index, EnumInfo> m_enums;
};

} // namespace hh
