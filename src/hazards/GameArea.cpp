/*
 * Picks one tree template at random and plants copies evenly on a circle, starting at the object's
 * own yaw.
 */
#include "hazards/GameArea.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"

#include <cmath>

void GameArea::Start() {
    if (treeTemplates.empty())
        return;
    const int kind = hh::Random::Range(0, static_cast<int>(treeTemplates.size()));
    const hh::Template* tree = treeTemplates[static_cast<size_t>(kind)].get();
    if (!tree)
        return;
    const hh::Vector3 centre = transform().position();
    const float yaw = transform().eulerAngles().y;
    // A count of 2.5 gives 144 degrees and trees at 0, 144 and 288 from the yaw; a count of 0
    // gives infinity, but the loop then does not run.
    const float spacing = 360 / numberOfTree;
    // A fractional count rounds up: the test is on i, not on a whole number of trees.
    for (int i = 0; static_cast<float>(i) < numberOfTree; ++i) {
        const float a = (yaw + spacing * static_cast<float>(i)) * hh::Mathf::Deg2Rad;
        // Sine on x and cosine on z make heading 0 point along +z.
        const hh::Vector3 at = centre + hh::Vector3{std::sin(a) * gameRange, 0, std::cos(a) * gameRange};
        hh::GameObject* planted = hh::Instantiate(tree, at, hh::Quaternion::identity());
        if (planted)
            planted->transform().SetParent(&transform(), true);
    }
}
