/*
 * Prepares the process and a world for loading scenes. RegisterAllTypes makes the engine's types
 * and then the game's known by name, and AddEngineModules gives one world its systems. Both have
 * to run before the first scene load.
 */
#include "flow/GameSetup.h"

#include "flow/RegisterGameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/World.h"
#include "platform/data/RegisterCoreTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RegisterRenderCameraTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/RegisterTweenTypes.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/UiSystem.h"

void GameSetup::RegisterAllTypes() {
    hh::RegisterCoreTypes();
    hh::RegisterPhysicsTypes();
    hh::RegisterNavigationTypes();
    hh::RegisterAnimTypes();
    hh::RegisterTweenTypes();
    hh::RegisterUiTypes();
    hh::RegisterAudioTypes();
    hh::RegisterRenderCameraTypes();
    hh::RegisterRenderTypes();
    // Stays last: game records such as LevelConfig hold references to asset kinds that the engine
    // calls above register.
    RegisterGameTypes();
}

void GameSetup::AddEngineModules(hh::World& world) {
    // Order matters within a phase: physics steps before anything reads contacts, tweens
    // advance before the UI routes touches of the next frame.
    world.AddModule<hh::PhysicsWorld>();
    // LevelLoader looks this module up while a scene wakes and skips the navmesh bake when it
    // finds none.
    world.AddModule<hh::NavigationWorld>();
    world.AddModule<hh::AnimatorSystem>();
    world.AddModule<hh::TweenSystem>();
    world.AddModule<hh::UiSystem>();
    world.AddModule<hh::AudioSystem>();
    world.AddModule<hh::RenderSystem>();
}
