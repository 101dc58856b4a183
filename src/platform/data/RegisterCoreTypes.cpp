#include "platform/data/RegisterCoreTypes.h"

#include "platform/data/Reflect.h"
#include "platform/input/Input.h"

namespace hh {

void RegisterCoreTypes() {
    // Templates are built in; other asset kinds come from their modules.
    ReflectEnum<KeyCode>("KeyCode", {{"None", 0}, {"D", static_cast<int>(KeyCode::D)}});
}

} // namespace hh
