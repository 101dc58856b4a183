#pragma once

namespace hh {
class AssetDatabase;
class LoadErrors;
class Template;
} // namespace hh

// Rules the game's data must keep to be played at all, beyond each field's own checks: a play
// scene with one copy of every service the game reaches for, and levels that can be won. Run
// over the start scene by the whole-data check (check-assets and every run's start).
class PlayabilityCheck {
public:
    // The scene's services: each one the game needs is there, none twice.
    static void Services(const hh::Template& scene, hh::AssetDatabase& db, hh::LoadErrors& errors);
    // Every level the scene's loader lists: one thief, one home, furniture to steal, no more slots
    // of a kind than pieces of it, no two slots in one place.
    static void Levels(const hh::Template& scene, hh::AssetDatabase& db, hh::LoadErrors& errors);
};
