#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace hh {
class CanvasGroup;
class GameObject;
class Text;
} // namespace hh

// One line at the top of the play screen that says what just went wrong behind the thief's
// back (the wrecker took a piece), held for a moment and then faded; a new line replaces the
// one showing. Runs on game time, like the play it reports on, and goes when the level ends.
class TopAlert : public hh::Behaviour {
public:
    const char* TypeName() const override { return "TopAlert"; }

    static inline hh::Ref<TopAlert> Instance;

    hh::Ref<hh::GameObject> m_line; // shown while there is something to say
    hh::Ref<hh::Text> m_text;
    hh::Ref<hh::CanvasGroup> m_group;
    float m_holdSeconds = 2.5f;
    float m_fadeSeconds = 0.4f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The scene's alert, when it has one, shows `line`.
    static void Show(const std::string& line);
    void ShowLine(const std::string& line);

    bool showing() const { return _showing; }
    // The line on screen; empty when none is.
    std::string shownText() const;

private:
    void SetVisible(bool on);
    float _age = 0;
    bool _showing = false;
};
