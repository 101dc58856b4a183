/*
 * Recolours the vertex colours of the thief's meshes and the home floor to match the items
 * StoreCatalog reports as chosen. Apply can be repeated: the colours a mesh had at first are kept
 * in m_originals, and each pass works on a copy of them, so one choice does not tint the next. A
 * missing thief, home or floor mesh is skipped, and a missing catalog counts as nothing chosen.
 */
#include "profile/StoreLooks.h"

#include "loot/PlayerHome.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "player/MainChar.h"
#include "profile/StoreCatalog.h"

#include <algorithm>
#include <cmath>

namespace {

bool Near(const hh::Color& a, const hh::Color& b) {
    // Each channel must differ by less than this: red 0.50 matches 0.51 but not 0.53. Alpha is not
    // compared.
    constexpr float kTolerance = 0.02f;
    return std::fabs(a.r - b.r) < kTolerance && std::fabs(a.g - b.g) < kTolerance &&
           std::fabs(a.b - b.b) < kTolerance;
}

float Brightness(const hh::Color& c) {
    // Green weighs most because the eye sees it as brightest; the weights add up to 1, so white
    // gives 1.
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

} // namespace

const std::vector<hh::Color>* StoreLooks::OriginalOf(hh::MeshFilter& filter, bool keep) {
    // The result points into m_originals and can be invalidated when a later call adds an entry,
    // so Apply copies the colours straight away.
    for (const Original& o : m_originals)
        if (o.filter.get() == &filter)
            return &o.colors;
    if (!keep)
        return nullptr;
    std::shared_ptr<const hh::Mesh> mesh = filter.sharedMesh();
    if (!mesh)
        return nullptr;
    // Taken before Apply first writes to this filter; later, recoloured values would be kept as
    // the originals.
    m_originals.push_back({&filter, mesh->colors()});
    return &m_originals.back().colors;
}

void StoreLooks::Apply() {
    const StoreCatalog* catalog = StoreCatalog::I();
    const StoreItem* colour = catalog ? catalog->Chosen(StoreKind::Colour) : nullptr;
    const StoreItem* floor = catalog ? catalog->Chosen(StoreKind::Floor) : nullptr;
    // An item of no colour (alpha 0) is the game's own look.
    if (colour && colour->m_color.a <= 0)
        colour = nullptr;
    if (floor && floor->m_color.a <= 0)
        floor = nullptr;

    if (MainChar* thief = MainChar::Instance.get()) {
        for (hh::MeshFilter* filter : thief->GetComponentsInChildren<hh::MeshFilter>(true)) {
            // With nothing chosen a mesh never recoloured is left exactly as it is.
            const std::vector<hh::Color>* own = OriginalOf(*filter, colour != nullptr);
            if (!own)
                continue;
            // With no colour chosen this copy goes back unchanged, which undoes an earlier
            // recolouring.
            std::vector<hh::Color> colors = *own;
            if (colour)
                for (hh::Color& c : colors)
                    if (std::any_of(m_clothColors.begin(), m_clothColors.end(),
                                    [&c](const hh::Color& cloth) { return Near(c, cloth); }))
                        c = hh::Color{colour->m_color.r, colour->m_color.g, colour->m_color.b, c.a};
            filter->mesh()->SetColors(std::move(colors));
        }
    }

    if (PlayerHome* home = PlayerHome::I())
        if (hh::Transform* t = home->transform().Find("Floor"))
            if (hh::MeshFilter* filter = t->gameObject().GetComponent<hh::MeshFilter>()) {
                const std::vector<hh::Color>* own = OriginalOf(*filter, floor != nullptr);
                if (own) {
                    std::vector<hh::Color> colors = *own;
                    if (floor) {
                        // The style's colour, shaded as the floor's own boards and edges are.
                        float brightest = 0.0f;
                        // The brightest vertex gets the style's full colour and the others a
                        // share: with a brightest of 0.8, a vertex of 0.4 gets k = 0.5.
                        for (const hh::Color& c : colors)
                            brightest = std::max(brightest, Brightness(c));
                        for (hh::Color& c : colors) {
                            // An all-black floor has no shading to keep, and k = 1 avoids dividing
                            // by zero.
                            const float k = brightest > 0 ? Brightness(c) / brightest : 1.0f;
                            c = hh::Color{floor->m_color.r * k, floor->m_color.g * k, floor->m_color.b * k,
                                          c.a};
                        }
                    }
                    filter->mesh()->SetColors(std::move(colors));
                }
            }
}
