#pragma once

// The shipped play scene on a screen of a given size, driven by a touch script, with helpers
// that say where UI elements are drawn in screen pixels.
#include "flow/ShippedGame.h"
#include "loot/MaskObstacles.h"
#include "loot/Obstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TouchScript.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageMesh.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "profile/LevelOverride.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace hudtest {

class PlaySceneWorld : public hh::test::ShippedGame {
public:
    PlaySceneWorld(int level, hh::Vector2 screen) {
        const bool opened = OpenShippedGame(1, screen);
        EXPECT_TRUE(opened);
        if (!opened)
            return;
        ApplyLevelOverride(level);
        loaded = world->LoadSceneNow(settings.startScene);
        EXPECT_TRUE(loaded);
    }

    void RunUntil(double seconds) {
        while (world->time().time + 1e-6 < seconds)
            world->Tick(1.0f / 60.0f);
        hh::UiSystem::Of(*world).Layout(*world);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Tick(1.0f / 60.0f);
        hh::UiSystem::Of(*world).Layout(*world);
    }
    // Input for the next frame; touch positions in screen pixels.
    void Send(hh::InputEvent::Type type, hh::Vector2 at = {}, const std::string& path = {}) {
        hh::InputEvent e;
        e.type = type;
        e.position = at;
        e.path = path;
        world->input().Queue(e);
        Tick();
    }
    // Waits for the start page (after the loading page) and presses PLAY.
    void PressPlay() {
        for (int i = 0; i < 60 * 10 && !Active("UIManager/UIStart/ButtonStart"); ++i)
            Tick();
        ASSERT_TRUE(Active("UIManager/UIStart/ButtonStart"));
        Tick(2); // the page registers its buttons on its first frame
        Send(hh::InputEvent::Type::Click, {}, "UIManager/UIStart/ButtonStart");
    }
    // Feeds tests/scripts/<file> to the world from the next frame on; the world keeps reading it
    // until the test takes it away (RemoveInputSource) or ends.
    hh::TouchScript* PlayScript(const std::string& file) {
        std::ifstream in(std::string(HH_ASSETS_DIR) + "/../tests/scripts/" + file);
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = hh::TouchScript::Parse(text.str());
        EXPECT_TRUE(parsed) << file << ": " << parsed.error();
        if (!parsed)
            return nullptr;
        m_scripts.push_back(std::make_unique<hh::TouchScript>(std::move(parsed).value()));
        world->AddInputSource(m_scripts.back().get());
        return m_scripts.back().get();
    }
    hh::GameObject* Find(const std::string& path) { return world->FindByPath(path); }
    bool Active(const std::string& path) {
        hh::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }

    // A rectangle on screen, in pixels (origin bottom-left).
    static hh::Rect OnScreen(const hh::RectTransform& rt) {
        hh::Rect r = rt.rect();
        hh::Vector3 a = rt.transform().TransformPoint({r.x, r.y, 0});
        hh::Vector3 b = rt.transform().TransformPoint({r.max().x, r.max().y, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    static hh::Rect OnScreen(const hh::GameObject& go) {
        return OnScreen(*go.GetComponent<hh::RectTransform>());
    }
    // What an image actually draws (its kind and fill applied), in pixels; empty when nothing.
    static hh::Rect Drawn(const hh::Image& image) {
        std::vector<hh::UiPoint> points;
        hh::BuildImageMesh(image, image.GetComponent<hh::RectTransform>()->rect(), points);
        if (points.empty())
            return {};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const hh::UiPoint& p : points) {
            hh::Vector3 s = image.transform().TransformPoint({p.pos.x, p.pos.y, 0});
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    hh::LogCapture log;
    bool loaded = false;
    std::vector<std::unique_ptr<hh::TouchScript>> m_scripts;
};

// Puts an item of the slot's kind into slot `index` of the home, as dropping it there does.
inline RealObstacles* Place(hh::World& world, int index) {
    PlayerHome* home = PlayerHome::I();
    MaskObstacles* slot = home->m_Obstacles[static_cast<size_t>(index)].get();
    for (RealObstacles* item : world.FindObjectsOfType<RealObstacles>())
        if (!item->IsSet && item->m_Obstacle && item->m_Obstacle->m_name == slot->m_Obstacle->m_name) {
            item->m_IndexAtHome = index;
            home->AddRealObstacles(item);
            return item;
        }
    ADD_FAILURE() << "no free item for slot " << index;
    return nullptr;
}

} // namespace hudtest
