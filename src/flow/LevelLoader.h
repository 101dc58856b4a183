#pragma once

#include "flow/DSingleton.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/data/Template.h"

#include <vector>

// Builds the level of the profile's level number into the play scene and, on a win, raises the
// number and writes it to the level file.
class LevelLoader : public DSingleton<LevelLoader> {
public:
    const char* TypeName() const override { return "LevelLoader"; }

    // Its own registered copy, kept beside the base's registration.
    static inline hh::Ref<LevelLoader> Instance;

    std::vector<hh::AssetRef<hh::Template>> levels; // level templates in play order
    int levelPlaying = 0;                           // counted from 1; read from the profile
    // The level this scene built and is playing; unlike levelPlaying, a win leaves it as it is.
    int levelBuilt = 0;

    // Registers, reads the level number and builds the level. A second loader builds the
    // registered loader's level, not the profile's.
    void Awake() override;
    // Shows the tutorial when the registered loader plays level 0.
    void Start() override;

    // Level N uses template (N - 1) mod count; below 1 counts as level 1.
    void LoadData(int _level);
    void SetTutorialManagerActive(bool active);
    // Stops at the last template: nothing past it is played or saved.
    void LevelUp();
    bool CompleteAllLevel() const;
};
