/*
 * Finds a short readable name for a C++ type, preferring the registered one and otherwise trimming
 * the demangled one.
 */
#include "helper/ComponentSingleton.h"

#include "platform/data/TypeRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeindex>

namespace Varnok::Helper {

std::string SimpleTypeName(const std::type_info& type) {
    if (const hh::TypeInfo* info = hh::TypeRegistry::Get().Find(std::type_index(type)))
        return info->name;
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then the namespaces.
    if (size_t angle = full.find('<'); angle != std::string::npos)
        full.erase(angle);
    // This follows the cut at '<' because in "A<b::C>" the last "::" is inside the arguments.
    if (size_t colon = full.rfind("::"); colon != std::string::npos)
        full.erase(0, colon + 2);
    return full;
}

} // namespace Varnok::Helper
