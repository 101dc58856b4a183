#include "services/UPooling.h"

#include "platform/core/World.h"
#include "platform/data/Instantiate.h"

namespace Utilities {

namespace {
// The template's root name, which every copy carries.
std::string TemplateName(const hh::Template& t) {
    return t.nodes.empty() ? std::string() : t.nodes[0].name;
}
} // namespace

hh::GameObject* UPooling::GetObject(const hh::Template& go, hh::Transform* parent) {
    auto it = _objectPooling.find(TemplateName(go));
    if (it != _objectPooling.end()) {
        auto& queue = it->second;
        // A copy destroyed while it waited (its parent went with a scene) is not handed out.
        while (!queue.empty()) {
            hh::Ref<hh::GameObject> front = queue.front();
            queue.pop_front();
            if (front) {
                front->SetActive(true);
                return front.get();
            }
        }
    }
    return CreateNewObject(go, parent);
}

hh::GameObject* UPooling::CreateNewObject(const hh::Template& go, hh::Transform* parent) {
    hh::GameObject* copy = hh::Instantiate(&go, parent);
    if (copy)
        copy->set_name(TemplateName(go));
    return copy;
}

void UPooling::ReturnObject(hh::GameObject* go, float delay) {
    StartCoroutine(DestroyObject(go, delay));
}

hh::Routine UPooling::DestroyObject(hh::Ref<hh::GameObject> go, float delay) {
    co_await hh::WaitForSeconds{delay};
    if (go)
        ReturnObject(go.get());
}

void UPooling::ReturnObject(hh::GameObject* go) {
    _objectPooling[go->name()].push_back(go);
    go->SetActive(false);
}

size_t UPooling::waitingCount(const std::string& name) const {
    auto it = _objectPooling.find(name);
    return it == _objectPooling.end() ? 0 : it->second.size();
}

} // namespace Utilities
