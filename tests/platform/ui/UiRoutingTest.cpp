/*
 * Queues touches and scripted clicks into a small world and checks which button ends up pressed.
 * MakePage builds a root canvas whose button adds the page's name to a shared string, so that
 * string tells which buttons were clicked and in what order. Input is only queued at first and
 * takes effect in the next Tick, which is why pressing, moving and releasing each tick once. Some
 * tests use no input and check listener removal or anchor arithmetic on the same pages.
 */
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <string>

namespace hh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Two full-screen pages, each a root canvas holding one centred 400x200 button.
class UiWorld : public ::testing::Test {
protected:
    World world;
    UiSystem& ui = world.AddModule<UiSystem>();
    std::string clicked;

    struct Page {
        GameObject* root;
        Canvas* canvas;
        Button* button;
    };

    Page MakePage(const std::string& name, int sortingOrder) {
        GameObject* root = world.CreateGameObject(name);
        root->AddComponent<RectTransform>();
        Canvas* canvas = root->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        GameObject* b = world.CreateGameObject("Button", &root->transform());
        auto* rt = b->AddComponent<RectTransform>();
        rt->sizeDelta = {400, 200};
        b->AddComponent<Image>();
        Button* button = b->AddComponent<Button>();
        // The name is captured by value because the parameter is gone by the time of a click.
        button->AddListener([this, name] { clicked += name; });
        // Places the canvas right away, so positions can be checked before the first Tick.
        canvas->PlaceOnScreen();
        return {root, canvas, button};
    }

    void Queue(InputEvent::Type type, Vector2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        world.input().Queue(e);
    }
    void Click(const std::string& path) {
        InputEvent e;
        e.type = InputEvent::Type::Click;
        e.path = path;
        world.input().Queue(e);
    }
    void Press(Vector2 at) {
        Queue(InputEvent::Type::TouchDown, at);
        world.Tick(kDt);
    }
    void MoveTo(Vector2 at) {
        Queue(InputEvent::Type::TouchMove, at);
        world.Tick(kDt);
    }
    // The release carries no position of its own; it is judged by where the last press or move
    // left the finger, which is how Tap can click at the centre.
    void Release() {
        Queue(InputEvent::Type::TouchUp, {});
        world.Tick(kDt);
    }
    void Tap(Vector2 at) {
        Press(at);
        Release();
    }
};

const Vector2 kCentre{540, 960};

struct RoutingCase {
    const char* name;
    int orderA, orderB; // A is made first, so B is drawn later
    bool bInteractable;
    bool groupOnB, groupBlocks, groupInteractable;
    const char* expected;
};

class UiRouting : public UiWorld, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(UiRouting, UiSystem_TapOnOverlappingButtons_ClicksTheTopMostOnly) {
    const RoutingCase& c = GetParam();
    Page a = MakePage("A", c.orderA);
    Page b = MakePage("B", c.orderB);
    b.button->interactable = c.bInteractable;
    if (c.groupOnB) {
        auto* g = b.root->AddComponent<CanvasGroup>();
        g->blocksRaycasts = c.groupBlocks;
        g->interactable = c.groupInteractable;
    }
    (void)a;
    Tap(kCentre);
    EXPECT_EQ(clicked, c.expected);
}

// A button on top that is not interactable, by itself or through its group, still swallows the
// tap, so A is not clicked either. Only the group with blocksRaycasts off lets the tap fall
// through to A.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRouting,
    ::testing::Values(RoutingCase{"HigherOrderWins", 10, 0, true, false, false, false, "A"},
                      RoutingCase{"HigherOrderWinsEvenIfEarlier", 0, 10, true, false, false, false, "B"},
                      RoutingCase{"EqualOrderLaterDrawnWins", 0, 0, true, false, false, false, "B"},
                      RoutingCase{"NonInteractableTopBlocks", 0, 10, false, false, false, false, ""},
                      RoutingCase{"GroupNotInteractableBlocks", 0, 10, true, true, true, false, ""},
                      RoutingCase{"GroupNotBlockingLetsThrough", 0, 10, true, true, false, true, "A"}),
    [](const ::testing::TestParamInfo<RoutingCase>& p) { return std::string(p.param.name); });

TEST_F(UiWorld, UiSystem_PressAndReleaseMustBothBeInside) {
    MakePage("A", 0);
    Press(kCentre);
    // y 1500 is above the button's upper edge at 1060. The first try ends outside and the second
    // starts outside, so neither may count.
    MoveTo({540, 1500}); // slides off the button
    Release();
    Press({540, 1500});
    MoveTo(kCentre); // slides onto it
    Release();
    EXPECT_EQ(clicked, "");
    Press(kCentre);
    MoveTo({700, 1000}); // moves but stays inside (the button spans 340..740 x 860..1060)
    Release();
    EXPECT_EQ(clicked, "A");
}

TEST_F(UiWorld, UiSystem_InactivePageAndDisabledCanvasTakeNoTouches) {
    MakePage("A", 0);
    Page b = MakePage("B", 10);
    b.root->SetActive(false);
    Tap(kCentre);
    // Active again, so that only the disabled canvas keeps B out of the second tap; A takes both.
    b.root->SetActive(true);
    b.canvas->set_enabled(false);
    Tap(kCentre);
    EXPECT_EQ(clicked, "AA");
}

TEST_F(UiWorld, UiSystem_ScriptedClickByPath_PressesInteractableButtonsOnly) {
    LogCapture log;
    Page a = MakePage("A", 0);
    Click("A/Button");
    world.Tick(kDt);
    EXPECT_EQ(clicked, "A");
    a.button->interactable = false;
    // Both go in before one Tick, so the log lines also show that clicks are handled in the order
    // queued. A refused click is used up rather than kept for another frame.
    Click("A/Button");
    Click("A/Nothing");
    world.Tick(kDt);
    EXPECT_EQ(clicked, "A");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "click: button A/Button is not interactable");
    EXPECT_EQ(log.Lines()[1], "click: no button at A/Nothing");
    EXPECT_TRUE(world.input().pendingClicks().empty());
}

TEST_F(UiWorld, Button_RemoveListenerDuringClick_TakesEffectNextClick) {
    Page a = MakePage("A", 0);
    int second = 0;
    int id = 0;
    // id is captured by reference since its value is known only after AddListener returns. The
    // first Click runs both listeners, the second only the page's own.
    id = a.button->AddListener([&] {
        ++second;
        a.button->RemoveListener(id);
    });
    a.button->Click();
    a.button->Click();
    EXPECT_EQ(clicked, "AA");
    EXPECT_EQ(second, 1);
}

TEST_F(UiWorld, RectTransform_AnchoredPositionFollowsAnchorsAndPivot) {
    // A 200x100 badge pinned to the top-right corner, pivot at its own top-right.
    Page a = MakePage("A", 0);
    GameObject* badge = world.CreateGameObject("Badge", &a.root->transform());
    auto* rt = badge->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->sizeDelta = {200, 100};
    rt->SetAnchoredPosition({-20, -30});
    // Canvas is 1080x1920 around its centre: the corner is at (540, 960) locally.
    EXPECT_EQ(badge->transform().localPosition(), Vector3(520, 930, 0));
    // The move is read back relative to the anchor: 500 - 540 = -40 and 900 - 960 = -60. The badge
    // then covers 840..1040 by 1760..1860 on screen, with (940, 1810) inside and (1050, 1870)
    // outside.
    badge->transform().SetLocalPosition({500, 900, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-40, -60));
    EXPECT_TRUE(rt->ContainsScreenPoint({1080 - 40 - 100, 1920 - 60 - 50}));
    EXPECT_FALSE(rt->ContainsScreenPoint({1080 - 30, 1920 - 50}));

    // A stretched child takes its parent's size plus sizeDelta.
    GameObject* bar = world.CreateGameObject("Bar", &a.root->transform());
    auto* brt = bar->AddComponent<RectTransform>();
    brt->anchorMin = {0, 0};
    brt->anchorMax = {1, 0};
    // The anchors are a full width apart but at the same height, so the width is 1080 - 100 = 980
    // while the height is sizeDelta alone.
    brt->sizeDelta = {-100, 80};
    EXPECT_EQ(brt->rect().width, 980.0f);
    EXPECT_EQ(brt->rect().height, 80.0f);
}

TEST_F(UiWorld, Canvas_OnALargerScreen_ButtonsScaleWithTheScreen) {
    // Set before MakePage, which places the canvas for the size in force at that moment.
    ui.SetScreenSize({2160, 3840}); // twice the reference resolution
    MakePage("A", 0);
    EXPECT_EQ(Screen::width(), 2160);
    EXPECT_EQ(Screen::height(), 3840);
    Tap({1080 + 390, 1920}); // 195 canvas units right of centre: inside the 400-wide button
    Tap({1080 + 420, 1920}); // 210 units: outside
    EXPECT_EQ(clicked, "A");
}

TEST_F(UiWorld, UiSystem_RotatedButtonIsHitInItsOwnFrame) {
    Page a = MakePage("A", 0);
    // The turned button covers 440..640 by 760..1160, so (540, 1140) lies inside it and (720, 960)
    // outside.
    a.button->transform().SetLocalEulerAngles({0, 0, 90}); // now 200 wide and 400 tall on screen
    Tap({540, 960 + 180});
    Tap({540 + 180, 960});
    EXPECT_EQ(clicked, "A");
}

} // namespace
} // namespace hh
