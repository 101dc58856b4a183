#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/data/Template.h"

#include <map>
#include <string>
#include <vector>

namespace Utilities {

// Short-lived effects are reused instead of created and destroyed each time: returned copies wait
// inactive in a queue keyed by their object name until their template is asked for again.
class UPooling : public hh::Behaviour {
public:
    const char* TypeName() const override { return "UPooling"; }

    // Addressed by index (see USpawner for the indices the game uses).
    std::vector<hh::AssetRef<hh::Template>> templates;

    // Copies made while the scene starts and put straight into their queue, so that the first
    // dust or alert marker of a game is not built in the middle of play. `parent` is the one the
    // game gives that template's copies (a reused copy keeps its parent).
    struct WarmUp {
        int index = 0;
        int count = 0;
        hh::Ref<hh::Transform> parent;
    };
    std::vector<WarmUp> warmUp;

    // Makes room for the copies each template's queue will hold, so giving copies back in play
    // takes nothing from the heap; the queues stay empty until something is given back.
    void Awake() override;
    // Makes the warm-up copies; every object of the scene, parents included, exists by now.
    void Start() override;

    // A returned copy of `go` if one waits (reactivated, under the parent it already had), or a
    // new one under `parent`.
    hh::GameObject* GetObject(const hh::Template& go, hh::Transform* parent);
    // A new copy of `go` under `parent` (null: at the root), named exactly as the template.
    static hh::GameObject* CreateNewObject(const hh::Template& go, hh::Transform* parent);
    // Gives `go` back after `delay` seconds; the wait belongs to this pool's object.
    void ReturnObject(hh::GameObject* go, float delay);
    hh::Routine DestroyObject(hh::Ref<hh::GameObject> go, float delay);
    // Queues `go` under its name and deactivates it where it stands.
    void ReturnObject(hh::GameObject* go);

    // Copies waiting under `name`; 0 when there is no such queue.
    size_t waitingCount(const std::string& name) const;

private:
    // First in, first out, in storage that is kept: copies come and go all game long, and a
    // std::deque would take and free a block of the heap every few of them.
    struct Queue {
        std::vector<hh::Ref<hh::GameObject>> items;
        size_t head = 0; // items before it were taken

        bool empty() const { return head == items.size(); }
        size_t size() const { return items.size() - head; }
        hh::Ref<hh::GameObject> pop_front();
        void push_back(hh::Ref<hh::GameObject> go);
    };
    // Looked up by the template's name as it stands, without a copy of it.
    std::map<std::string, Queue, std::less<>> _objectPooling;
};

} // namespace Utilities
