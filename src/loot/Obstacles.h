#pragma once

#include "platform/data/Asset.h"
#include "platform/data/Template.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <string>

// Furniture kinds; an item fits only a slot of the same kind.
enum class ObstaclesType : int32_t {
    Armchair = 0,
    Bed = 1,
    Cabinet = 2,
    Armsofa = 3,
    Shelf = 4,
    Table = 5,
    Toilet = 6,
    Washer = 7,
    Refregerator = 8,
    Storage = 9,
    Swing = 10,
    WallBase = 11,
    WallWindow = 12,
    WallDoor = 13,
};

// One furniture definition, a designer-made record under assets/furniture/ that items and slots
// name as {"furniture": "armchair"}.
class Obstacles : public hh::Asset {
public:
    std::string m_name; // the requirement panel groups slots by it
    hh::AssetRef<hh::Sprite> icon;
    ObstaclesType m_obstaclesType = ObstaclesType::Armchair;
    hh::AssetRef<hh::Template> m_model; // the look items and slots of this kind wear

    // The sprite's asset name (its file name without folders), by which the requirement panel
    // matches a placed item to its entry; "" without an icon.
    std::string IconName() const;
};

// The asset name of a sprite: the last part of its path.
std::string SpriteAssetName(const hh::Sprite* sprite);
