/*
 * Keeps a button's code listeners by id, decides whether it may react, and runs its click. Click
 * does not consult IsInteractable, so a caller that wants a disabled button to stay silent must
 * ask first.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace hh {

int Button::AddListener(std::function<void()> listener) {
    int id = m_nextId++;
    m_listeners.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveListener(int id) {
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
        if (it->id == id) {
            m_listeners.erase(it);
            return;
        }
}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled() || isDestroyed())
        return false;
    for (Transform* t = &transform(); t; t = t->parent()) {
        std::vector<CanvasGroup*> groups;
        t->gameObject().GetComponents(groups);
        bool stop = false;
        // Groups on the button's own object count too. All groups of one object are read before
        // the walk stops, so ignoreParentGroups on one does not hide a sibling that forbids
        // interaction.
        for (CanvasGroup* g : groups) {
            if (!g->interactable)
                return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return true;
}

void Button::Click() {
    // Copies: an action may add or remove listeners, or destroy this button.
    std::vector<DataAction> actions = onClick;
    std::vector<Listener> listeners = m_listeners;
    for (const DataAction& a : actions)
        a.Invoke();
    for (const Listener& l : listeners)
        l.call();
}

} // namespace hh
