/*
 * Keeps the process-wide table of types and enums that data is decoded against. Reflect fills it
 * through Add and AddEnum, and lookups then go by name or C++ type. m_types owns the records while
 * both maps hold plain pointers to them, so a TypeInfo keeps its address as the table grows.
 */
#include "platform/data/TypeRegistry.h"

#include "platform/core/Component.h"
#include "platform/data/LoadErrors.h"

namespace hh {

void DecodeContext::Error(const std::string& pointer, const std::string& message) const {
    // With no error list the message is dropped, so decoders also report failure by returning
    // false.
    if (errors)
        errors->Add(file, pointer, message);
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n)
            return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (const MethodInfo& m : methods)
        if (m.name == n)
            return &m;
    return nullptr;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out;
    for (const FieldInfo& f : fields)
        out.push_back(f.name);
    return out;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // Registering twice (several worlds in one test program) keeps the first.
    auto it = m_byType.find(info->type);
    if (it != m_byType.end())
        return *it->second;
    // Taken before the move below, which leaves info null.
    TypeInfo* raw = info.get();
    m_byName[raw->name] = raw;
    m_byType.emplace(raw->type, raw);
    m_types.push_back(std::move(info));
    return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

// A non-null result makes Reflect reuse the record and skip its Field and Method calls, so nothing
// is listed twice.
TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
    std::vector<std::string> out;
    for (auto& t : m_types)
        if (t->isComponent)
            out.push_back(t->name);
    return out;
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : m_types)
        out.push_back(t.get());
    return out;
}

void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
    // emplace leaves an existing entry alone, so the first registration of an enum wins and
    // pointers from FindEnum stay valid.
    m_enums.emplace(type, std::move(info));
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = m_enums.find(type);
    return it == m_enums.end() ? nullptr : &it->second;
}

} // namespace hh
