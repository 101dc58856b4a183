// Paths on a shipped level as the desktop build plans them, for the browser test to plan the
// same ones in the page and compare: from the thief to every item and every agent, as JSON.
//   nav_paths --level N
#include "app/GameSession.h"
#include "loot/RealObstacles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    app::Options options;
    options.verb = "run";
    // Only the position counts: the number is taken from the second argument and the flag before
    // it is not compared. Without it level 1 is used.
    options.level = argc > 2 ? std::atoi(argv[2]) : 1;
    options.assets = HH_ASSETS_DIR;
    // Emptied before the run as well as after it, because the early returns below leave the
    // directory behind.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "heisthold-nav-paths";
    std::filesystem::remove_all(data);
    options.dataDir = data.string();
    std::unique_ptr<app::GameSession> session = app::GameSession::Start(options, nullptr);
    if (!session)
        return 3;
    hh::World& world = session->world();
    // The positions printed are those after this one frame.
    world.Tick(1.0f / 60.0f);
    auto* nav = world.GetModule<hh::NavigationWorld>();
    hh::GameObject* thief = world.Find("Player");
    if (!nav || !nav->hasNavMesh() || !thief)
        return 1;
    std::vector<hh::Vector3> targets;
    // Items come first and agents after them, which fixes the order of the printed array.
    for (RealObstacles* item : world.FindObjectsOfType<RealObstacles>())
        targets.push_back(item->transform().position());
    for (hh::NavMeshAgent* agent : world.FindObjectsOfType<hh::NavMeshAgent>())
        targets.push_back(agent->transform().position());
    const hh::Vector3 from = thief->transform().position();
    std::printf("[");
    std::vector<hh::Vector3> corners;
    for (size_t i = 0; i < targets.size(); ++i) {
        const hh::Vector3 to = targets[i];
        // -1 marks a target without a path. Otherwise the segments are summed: corners (0,0,0),
        // (3,0,0), (3,0,4) give 3 + 4 = 7.
        float length = -1;
        if (nav->FindPath(from, to, corners)) {
            length = 0;
            for (size_t k = 1; k < corners.size(); ++k)
                length += hh::Vector3::Distance(corners[k - 1], corners[k]);
        }
        std::printf("%s{\"from\":[%.4f,%.4f,%.4f],\"to\":[%.4f,%.4f,%.4f],\"length\":%.4f}", i ? "," : "",
                    from.x, from.y, from.z, to.x, to.y, to.z, length);
    }
    std::printf("]\n");
    // Closed before the directory is removed, so anything written while closing goes too.
    session.reset();
    std::filesystem::remove_all(data);
    return 0;
}
