#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace hh {
class MeshFilter;
}

// Dresses the level in what the player chose in the store: the thief's clothes take the chosen
// colour and the home floor the chosen style. Applied when the level starts and again whenever
// the store changes a choice, so the store's preview is the thief himself.
class StoreLooks : public hh::Behaviour {
public:
    const char* TypeName() const override { return "StoreLooks"; }

    // The colours of the thief's model that are his clothes (vertex colours, matched closely).
    std::vector<hh::Color> m_clothColors;

    static inline hh::Ref<StoreLooks> I;

    void Awake() override { I = this; }
    void Start() override { Apply(); }
    // Puts on the current choices (the game's own look where nothing is chosen).
    void Apply();

private:
    struct Original {
        hh::Ref<hh::MeshFilter> filter;
        std::vector<hh::Color> colors;
    };
    // The meshes' own colours, kept the first time (when `keep`), so a new choice starts from them.
    const std::vector<hh::Color>* OriginalOf(hh::MeshFilter& filter, bool keep);
    std::vector<Original> m_originals;
};
