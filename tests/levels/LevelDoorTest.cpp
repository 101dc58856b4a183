#include "hazards/DoorController.h"
#include "platform/core/Transform.h"
#include "player/MainChar.h"
#include "ui/PlaySceneWorld.h"

#include <gtest/gtest.h>

namespace {

using Type = hh::InputEvent::Type;

// The first level with a door: Cole's yard is closed by a wall with one door in it, straight
// ahead of the thief's home. He runs up to it, it opens for him, he passes into the yard, and
// once he has stepped clear of it the door closes behind him.
TEST(LevelDoor, TheThiefOpensTheYardDoorPassesAndItClosesBehindHim) {
    hudtest::PlaySceneWorld game(4, {1080, 1920});
    ASSERT_TRUE(game.loaded);
    game.PressPlay();
    DoorController* door = nullptr;
    for (DoorController* d : game.world->FindObjectsOfType<DoorController>())
        door = d;
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->gameObject().name(), "Door0");
    ASSERT_NE(MainChar::Instance, nullptr);
    hh::GameObject* player = &MainChar::Instance->gameObject();
    const float doorZ = door->transform().position().z;
    const float innerEdge = door->checkInSider->position().z + door->checkSize.z / 2;
    ASSERT_LT(player->transform().position().z, doorZ - 5);
    EXPECT_FALSE(door->IsOpen);

    // A finger held and pushed straight up the screen: the thief runs straight at the door.
    game.Send(Type::TouchDown, {540, 700});
    game.Send(Type::TouchMove, {540, 860});
    bool opened = false;
    for (int i = 0; i < 60 * 8 && player->transform().position().z < innerEdge + 1.5f; ++i) {
        game.Tick();
        if (door->IsOpen && !opened) {
            opened = true;
            EXPECT_EQ(door->currentAnim, door->openOutSider); // he came from outside
            EXPECT_LT(player->transform().position().z, doorZ) << "opened before he reached it";
        }
    }
    EXPECT_TRUE(opened);
    // Through the doorway and past the inner box: the leaf did not stop him.
    ASSERT_GT(player->transform().position().z, innerEdge + 1.5f);
    EXPECT_NEAR(player->transform().position().x, door->transform().position().x, 1.0f);

    game.Send(Type::TouchUp, {540, 860});
    game.Tick(30);
    EXPECT_FALSE(door->IsOpen);
    EXPECT_EQ(door->currentAnim, door->closeOutSider); // closes the way it opened
}

} // namespace
