/*
 * Supplies the default layer and tag names and looks names up; the static LayerMask calls use the
 * current World's settings, or shared defaults when there are none.
 */
#include "platform/core/ProjectSettings.h"

#include "platform/core/World.h"

#include <algorithm>

namespace hh {

ProjectSettings::ProjectSettings() {
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
    tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
}

int ProjectSettings::NameToLayer(const std::string& name) const {
    // Unnamed slots never match, so an empty name gives -1; among duplicates the lowest index
    // wins.
    for (int i = 0; i < 32; ++i)
        if (!layers[static_cast<size_t>(i)].empty() && layers[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

bool ProjectSettings::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

namespace {
const ProjectSettings& CurrentSettings() {
    // Built on first use and kept, so the returned reference stays valid.
    static const ProjectSettings defaults;
    World* w = World::CurrentOrNull();
    return w && w->settings() ? *w->settings() : defaults;
}
} // namespace

int LayerMask::NameToLayer(const std::string& name) {
    return CurrentSettings().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    // Guards the array index below.
    if (layer < 0 || layer >= 32)
        return "";
    return CurrentSettings().layers[static_cast<size_t>(layer)];
}

} // namespace hh
