#pragma once

// The shipped wrecker level with one piece in the home and the thief just stepped out, so that
// the wrecker sets off for it; he reaches it a few seconds later.
#include "loot/MaskObstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "platform/core/Transform.h"
#include "player/MainChar.h"
#include "ui/PlaySceneWorld.h"

#include <gtest/gtest.h>

namespace wrecker {

constexpr int kWreckerLevel = 7;

// Returns the piece placed, or null (with a test failure) when the level cannot be set up.
inline RealObstacles* LeaveHomeWithAPiecePlaced(hudtest::PlaySceneWorld& s) {
    s.PressPlay();
    s.Tick(5);
    PlayerHome* home = PlayerHome::I();
    MainChar* thief = MainChar::Instance.get();
    if (!home || !thief || home->m_Obstacles.empty()) {
        ADD_FAILURE() << "level " << kWreckerLevel << " has no home or no thief";
        return nullptr;
    }
    RealObstacles* piece = hudtest::Place(*s.world, 0);
    if (!piece)
        return nullptr;
    const hh::Transform& slot = home->m_Obstacles[0]->transform();
    piece->transform().SetPositionAndRotation(slot.position(), slot.rotation());
    piece->transform().SetParent(&home->transform(), true);
    piece->m_inPlayerHome = true;
    // Out of the home square: his next frame raises the departure the wrecker listens for.
    const hh::Vector3 h = home->transform().position();
    thief->transform().SetPosition({h.x, 0, h.z + home->checkRange * 0.5f + 2});
    s.Tick(2);
    return piece;
}

} // namespace wrecker
