#pragma once

#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace hh {

class World;
class GameObject;
class Transform;
class Template;
class AssetDatabase;

// Builds the object tree of a template in `world` under `parent` (or as a root), with the
// template's own local position, rotation and scale; then Awake and OnEnable run over the
// tree in hierarchy order. Returns the new root.
GameObject* InstantiateTemplate(World& world, const Template& t, Transform* parent = nullptr);
// The same with the new root placed at a world pose before its Awake runs.
GameObject* InstantiateTemplate(World& world, const Template& t, Vector3 position, Quaternion rotation,
                                Transform* parent = nullptr);
// Builds a scene's root objects; returns them in order.
std::vector<GameObject*> InstantiateScene(World& world, const Template& scene);
// The game's calls, on the current world. The second places the new root at a world pose.
GameObject* Instantiate(const Template* t, Transform* parent = nullptr);
GameObject* Instantiate(const Template* t, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Makes `world` load scenes from `db` (World::LoadScene, LoadSceneNow). Problems are logged.
void UseSceneFiles(World& world, AssetDatabase& db);

} // namespace hh
