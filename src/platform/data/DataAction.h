#pragma once

#include "platform/core/Ref.h"
#include "platform/data/Json.h"

#include <string>

namespace hh {

class Component;
struct MethodInfo;

// A call bound in data, e.g. a button's onClick entry:
// {"ref": "Loader", "component": "Loader", "method": "LoadActiveScene", "arg": true}
struct DataAction {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    Json arg;
    std::string description; // "Loader.LoadActiveScene", for the log
    // Calls the method; a target that is gone is skipped.
    void Invoke() const;
};

} // namespace hh
