/*
 * Describes the state of a world as one JSON object and writes it to a file. DumpJson gathers the
 * game state, the thief, the neighbours, the home, the profile and the page on top, and WriteDump
 * stores the text. An object that is absent gives null in place of its values, so the top-level
 * keys are the same in every dump and keep the order in which they are set. The world must still
 * be alive: the headless run writes its dump before it ends the world.
 */
#include "app/RunDump.h"

#include "flow/GameManager.h"
#include "flow/LevelLoader.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "neighbours/NeighBors.h"
#include "neighbours/StateMachine.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/Canvas.h"
#include "player/MainChar.h"
#include "profile/HeistReward.h"
#include "profile/PlayerProgress.h"
#include "profile/UserDataManager.h"
#include "ui/UIManager.h"
#include "ui/UIPage.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json Position(const hh::Vector3& p) {
    return Json::array({p.x, p.y, p.z});
}

// The class name as written in the code, without its namespace ("MoveState").
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is released with free. If demangling
    // fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string s = status == 0 && name ? name.get() : type.name();
    // Cuts after the last "::", so "app::MoveState" becomes "MoveState".
    size_t colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

bool OverGround(const hh::Vector3& p) {
    // The mask is 0 when no layer has this name; the test below then answers false without casting
    // a ray.
    const int ground = hh::LayerMask::GetMask("Ground");
    // From a little above the feet, so a thief sunk into the floor still counts as over it.
    return ground && hh::Physics::Raycast(p + hh::Vector3{0, 1, 0}, {0, -1, 0}, 200.0f, ground,
                                          hh::QueryTriggerInteraction::Ignore);
}

// The page drawn over the others: of the pages showing, the one with the highest sorting order
// (the later in the manager's list when they tie).
Json TopPage() {
    UIManager* ui = UIManager::I();
    if (!ui)
        return nullptr;
    UIPage* top = nullptr;
    int topOrder = 0;
    for (const hh::Ref<UIPage>& page : ui->m_listUIPage) {
        // Entries may be empty, and a page under an inactive parent does not count as showing.
        if (!page || !page->gameObject().activeInHierarchy())
            continue;
        const hh::Canvas* canvas = page->GetComponent<hh::Canvas>();
        // A sorting order counts only when the canvas overrides sorting; other pages rank as 0.
        const int order = canvas && canvas->overrideSorting ? canvas->sortingOrder : 0;
        // The first showing page is taken whatever its order, even a negative one. After that,
        // orders 0, 5, 5 pick the third page, since an equal order replaces the earlier choice.
        if (!top || order >= topOrder) {
            top = page.get();
            topOrder = order;
        }
    }
    return top ? Json(top->TypeName()) : Json(nullptr);
}

} // namespace

std::string DumpJson(hh::World& world) {
    // Comes before the lookups below, many of which go through static accessors and not through
    // `world`.
    world.MakeCurrent();
    Json out;
    GameManager* game = GameManager::I.get();
    out["state"] = game ? Json(GameStateName(game->m_gameState)) : Json(nullptr);
    out["time"] = world.time().time;
    out["level"] = LevelLoader::Instance ? Json(LevelLoader::Instance->levelPlaying) : Json(nullptr);

    if (MainChar* thief = MainChar::Instance.get()) {
        const hh::Vector3 p = thief->transform().position();
        out["player"] = {
            {"position", Position(p)}, {"holding", thief->IsHold()}, {"overGround", OverGround(p)}};
    } else {
        out["player"] = nullptr;
    }

    // Starts as an array so that a world without neighbours gives [] and not null.
    Json neighbours = Json::array();
    for (NeighBors* n : world.FindObjectsOfType<NeighBors>()) {
        StateMachine* machine = n->stateMachine.get();
        BaseState* state = machine ? machine->currentState.get() : nullptr;
        neighbours.push_back({{"name", n->gameObject().name()},
                              {"state", state ? Json(ClassName(typeid(*state))) : Json(nullptr)},
                              {"position", Position(n->transform().position())},
                              {"secondsInState", machine ? machine->secondsInState() : 0.0}});
    }
    out["neighbours"] = neighbours;

    if (PlayerHome* home = PlayerHome::I()) {
        int filled = 0;
        // Counts the references that hold an object, while the slots are the size of a separate
        // list.
        for (const hh::Ref<RealObstacles>& placed : home->m_realObstacles)
            filled += placed ? 1 : 0;
        out["home"] = {{"filled", filled}, {"slots", home->m_Obstacles.size()}};
    } else {
        out["home"] = nullptr;
    }
    UserDataManager* profile = UserDataManager::I();
    out["profileLevel"] = profile ? Json(profile->m_userDataSave.m_levelGame) : Json(nullptr);
    out["page"] = TopPage();
    out["money"] = profile ? Json(profile->m_userDataSave.m_money) : Json(nullptr);
    if (PlayerProgress* progress = PlayerProgress::I()) {
        // Only levels with stars are listed, under their number from 1: stars of 3, 0, 2 give
        // {"1": 3, "3": 2}. No stars at all gives {}, which differs from the null of a missing
        // progress object.
        Json stars = Json::object();
        for (size_t i = 0; i < progress->m_progress.m_stars.size(); ++i)
            if (progress->m_progress.m_stars[i] > 0)
                stars[std::to_string(i + 1)] = progress->m_progress.m_stars[i];
        out["stars"] = stars;
    } else {
        out["stars"] = nullptr;
    }
    // The time the thief took, from his first step: what par times are measured from.
    HeistReward* reward = HeistReward::I.get();
    out["playSeconds"] = reward ? Json(reward->secondsPlayed()) : Json(nullptr);
    return out.dump(2) + "\n";
}

// The whole text is built before the write starts. A failed write comes back as the status, which
// the headless run reports as an output not written.
hh::Status WriteDump(const std::string& path, hh::World& world) {
    return hh::AtomicFile::Write(path, DumpJson(world));
}

} // namespace app
