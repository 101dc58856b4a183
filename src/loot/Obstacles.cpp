/*
 * Cuts a sprite's path down to its last part: "ui/icons/bed" gives "bed", and a path without a
 * slash stays whole.
 */
#include "loot/Obstacles.h"

std::string SpriteAssetName(const hh::Sprite* sprite) {
    if (!sprite)
        return {};
    const std::string& p = sprite->path;
    size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string Obstacles::IconName() const {
    return SpriteAssetName(icon.get());
}
