/*
 * Makes animators and their controllers loadable from data. The component gets its one field, and
 * the asset kind gets a function that reads the file, parses it and either reports the problem or
 * returns the controller.
 */
#include "platform/anim/RegisterAnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"

namespace hh {

void RegisterAnimTypes() {
    Reflect<Animator>("Animator").Field("controller", &Animator::controller);
    AssetDatabase::RegisterKind(
        "controller", "", ".controller.json",
        [](const std::string& fullPath, const std::string& assetPath, AssetDatabase& db,
           LoadErrors& errors) -> std::unique_ptr<Asset> {
            std::string display = db.DisplayName(fullPath);
            std::optional<Json> j = AssetDatabase::ReadJson(fullPath, display, errors);
            if (!j)
                return nullptr;
            auto c = AnimatorController::FromJson(*j);
            if (!c) {
                // The message starts with the JSON pointer.
                std::string m = c.error();
                // For "/default: no state of that name" the pointer is "/default" and the message
                // is the rest.
                size_t colon = m.find(": ");
                errors.Add(display, m.substr(0, colon), colon == std::string::npos ? m : m.substr(colon + 2));
                return nullptr;
            }
            std::unique_ptr<AnimatorController> out = std::move(c).value();
            // The parser does not know the path; the Animator's warnings print it.
            out->path = assetPath;
            return out;
        });
}

} // namespace hh
