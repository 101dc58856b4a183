#pragma once

#include "platform/core/Component.h"
#include "platform/data/DataAction.h"

#include <functional>
#include <vector>

namespace hh {

// A pressable element. A press and release inside it (on the top-most canvas there) clicks
// it: first the actions bound in data, in order, then the code listeners in the order added.
class Button final : public Behaviour {
public:
    const char* TypeName() const override { return "Button"; }

    bool interactable = true;
    std::vector<DataAction> onClick;

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { m_listeners.clear(); }

    // Enabled, active, interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    // Runs the click actions now (what a press and release does).
    void Click();

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    std::vector<Listener> m_listeners;
    int m_nextId = 1;
};

} // namespace hh
