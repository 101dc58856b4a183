#include "services/UPooling.h"

#include "platform/core/World.h"
#include "platform/data/Instantiate.h"

#include <string_view>

namespace Utilities {

namespace {
// The template's root name, which every copy carries.
std::string_view TemplateName(const hh::Template& t) {
    return t.nodes.empty() ? std::string_view() : std::string_view(t.nodes[0].name);
}
} // namespace

namespace {
// Copies of one effect out at once in a busy level (dust at every pick-up and drop, two seconds
// each); more only grow the queue.
constexpr size_t kRoomPerQueue = 8;
} // namespace

void UPooling::Awake() {
    for (const hh::AssetRef<hh::Template>& t : templates) {
        if (!t)
            continue;
        const std::string_view name = TemplateName(*t);
        auto it = _objectPooling.find(name);
        if (it == _objectPooling.end())
            it = _objectPooling.emplace(std::string(name), Queue{}).first;
        it->second.items.reserve(kRoomPerQueue);
    }
}

void UPooling::Start() {
    for (const WarmUp& w : warmUp) {
        if (w.index < 0 || w.index >= static_cast<int>(templates.size()) ||
            !templates[static_cast<size_t>(w.index)])
            continue;
        const hh::Template& t = *templates[static_cast<size_t>(w.index)];
        for (int i = 0; i < w.count; ++i)
            if (hh::GameObject* copy = CreateNewObject(t, w.parent.get()))
                ReturnObject(copy);
    }
}

hh::GameObject* UPooling::GetObject(const hh::Template& go, hh::Transform* parent) {
    auto it = _objectPooling.find(TemplateName(go));
    if (it != _objectPooling.end()) {
        auto& queue = it->second;
        // A copy destroyed while it waited (its parent went with a scene) is not handed out.
        while (!queue.empty()) {
            hh::Ref<hh::GameObject> front = queue.pop_front();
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
        copy->set_name(std::string(TemplateName(go)));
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
    auto it = _objectPooling.find(std::string_view(go->name()));
    if (it == _objectPooling.end())
        it = _objectPooling.emplace(go->name(), Queue{}).first;
    it->second.push_back(go);
    go->SetActive(false);
}

hh::Ref<hh::GameObject> UPooling::Queue::pop_front() {
    hh::Ref<hh::GameObject> front = std::move(items[head]);
    if (++head == items.size()) {
        items.clear(); // keeps its storage
        head = 0;
    }
    return front;
}

void UPooling::Queue::push_back(hh::Ref<hh::GameObject> go) {
    // Full, with taken slots at the front: close the gap rather than grow.
    if (head > 0 && items.size() == items.capacity()) {
        items.erase(items.begin(), items.begin() + static_cast<long>(head));
        head = 0;
    }
    items.push_back(std::move(go));
}

size_t UPooling::waitingCount(const std::string& name) const {
    auto it = _objectPooling.find(name);
    return it == _objectPooling.end() ? 0 : it->second.size();
}

} // namespace Utilities
