#include "platform/physics/RayTree.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace hh {
namespace {

struct Box {
    Vector3 lo, hi;
};

struct TreeRay {
    Vector3 origin, direction; // unit
    float length;
};

Vector3 Inverse(Vector3 d) {
    auto inv = [](float v) { return std::fabs(v) > 1e-30f ? 1.0f / v : 1e30f; };
    return {inv(d.x), inv(d.y), inv(d.z)};
}

// Where the ray enters the box, in the walk's own arithmetic, or -1 when it misses it within
// `limit`.
float Entry(const Box& b, const TreeRay& r, float limit) {
    const Vector3 inv = Inverse(r.direction);
    float t0 = 0.0f, t1 = limit;
    for (int a = 0; a < 3; ++a) {
        float near = ((inv[a] >= 0 ? b.lo[a] : b.hi[a]) - r.origin[a]) * inv[a];
        float far = ((inv[a] >= 0 ? b.hi[a] : b.lo[a]) - r.origin[a]) * inv[a];
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
    }
    return t0 <= t1 ? t0 : -1.0f;
}

// A tree over a list of boxes, each item pointing back at its index.
class TreeScene {
public:
    std::vector<Box> boxes;
    std::vector<bool> present;
    std::vector<int> ids;
    RayTree tree;

    void Put(int i, Box b) {
        if (static_cast<size_t>(i) >= boxes.size()) {
            boxes.resize(static_cast<size_t>(i) + 1);
            present.resize(static_cast<size_t>(i) + 1, false);
            ids.resize(static_cast<size_t>(i) + 1);
        }
        boxes[static_cast<size_t>(i)] = b;
        present[static_cast<size_t>(i)] = true;
        ids[static_cast<size_t>(i)] = i;
        RayItem item;
        item.seq = static_cast<uint64_t>(i);
        tree.Set(i, b.lo, b.hi, item);
    }
    void Remove(int i) {
        present[static_cast<size_t>(i)] = false;
        tree.Remove(i);
    }

    // Every box the walk visits when nothing prunes, against every box the ray enters.
    void ExpectAllEntered(const TreeRay& r) {
        std::set<uint64_t> visited;
        float best = r.length;
        tree.Walk(r.origin, Inverse(r.direction), best, [&](const RayItem& it, float&) {
            EXPECT_TRUE(visited.insert(it.seq).second) << "visited twice: " << it.seq;
        });
        // The walk takes boxes entered a hair past the end too (see Reach).
        std::set<uint64_t> entered;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (present[i] && Entry(boxes[i], r, RayTree::Reach(r.length)) >= 0)
                entered.insert(i);
        EXPECT_EQ(visited, entered);
    }

    // The nearest box found by a walk that prunes with each box's entry, against all of them.
    void ExpectNearest(const TreeRay& r) {
        float best = r.length;
        uint64_t found = ~0ull;
        tree.Walk(r.origin, Inverse(r.direction), best, [&](const RayItem& it, float& limit) {
            const float t = Entry(boxes[static_cast<size_t>(it.seq)], r, limit);
            if (t >= 0 && (t < limit || it.seq < found)) {
                limit = t;
                found = it.seq;
            }
        });
        float want = r.length;
        uint64_t wantId = ~0ull;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (!present[i])
                continue;
            const float t = Entry(boxes[i], r, want);
            if (t >= 0 && (t < want || i < wantId)) {
                want = t;
                wantId = i;
            }
        }
        EXPECT_EQ(found, wantId);
        if (wantId != ~0ull) {
            EXPECT_EQ(best, want);
        }
    }
};

Box RandomBox(std::mt19937& rng, float spread) {
    std::uniform_real_distribution<float> pos(-spread, spread), size(0.1f, 3.0f);
    Vector3 c(pos(rng), pos(rng) * 0.2f, pos(rng));
    Vector3 h(size(rng), size(rng), size(rng));
    return {c - h * 0.5f, c + h * 0.5f};
}

// Random rays of every kind: any direction, along an axis, from inside a box, of no length.
std::vector<TreeRay> Rays(std::mt19937& rng, const std::vector<Box>& boxes, float spread) {
    std::uniform_real_distribution<float> pos(-spread, spread), unit(-1, 1), len(0, 40);
    std::vector<TreeRay> out;
    const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 400; ++i) {
        Vector3 o(pos(rng), pos(rng) * 0.2f, pos(rng));
        Vector3 d(unit(rng), unit(rng) * 0.3f, unit(rng));
        switch (i % 4) {
        case 1:
            d = axes[static_cast<size_t>(i / 4) % 6];
            break;
        case 2: {
            const Box& b = boxes[static_cast<size_t>(i) % boxes.size()];
            o = (b.lo + b.hi) * 0.5f;
            break;
        }
        default:
            break;
        }
        if (d.sqrMagnitude() < 1e-6f)
            d = {1, 0, 0};
        out.push_back({o, d.normalized(), i % 25 == 0 ? 0.0f : len(rng)});
    }
    return out;
}

TEST(RayTree, VisitsExactlyTheBoxesARayEntersAndFindsTheNearestAsTheSceneChanges) {
    std::mt19937 rng(3);
    TreeScene scene;
    for (int i = 0; i < 300; ++i)
        scene.Put(i, RandomBox(rng, 30));
    auto check = [&](const char* stage) {
        SCOPED_TRACE(stage);
        for (const TreeRay& r : Rays(rng, scene.boxes, 30)) {
            scene.ExpectAllEntered(r);
            scene.ExpectNearest(r);
        }
    };
    check("built");
    // Small moves refit the boxes on the path to the root; the tree is not built again.
    std::uniform_int_distribution<int> pick(0, 299);
    std::uniform_real_distribution<float> nudge(-2, 2);
    for (int i = 0; i < 100; ++i) {
        const int k = pick(rng);
        Box b = scene.boxes[static_cast<size_t>(k)];
        const Vector3 by(nudge(rng), nudge(rng), nudge(rng));
        scene.Put(k, {b.lo + by, b.hi + by});
    }
    check("refitted");
    // Far jumps, as many as there are boxes: refits give way to a new build.
    for (int i = 0; i < 400; ++i)
        scene.Put(pick(rng), RandomBox(rng, 30));
    check("rebuilt after many moves");
    for (int i = 0; i < 300; i += 3)
        scene.Remove(i);
    for (int i = 300; i < 340; ++i)
        scene.Put(i, RandomBox(rng, 30));
    check("after removals and additions");
}

// Scenes that defeat the split heuristic stay within the walk's fixed stack and still answer.
TEST(RayTree, DegenerateScenesStayShallowAndAnswer) {
    struct Case {
        const char* name;
        Box (*make)(int i);
    };
    const Case cases[] = {{"all in one place",
                           [](int) {
                               return Box{{-1, -1, -1}, {1, 1, 1}};
                           }},
                          {"a line of boxes, each larger than the last",
                           [](int i) {
                               const float f = static_cast<float>(i);
                               return Box{{f, 0, 0}, {f * 2.0f + 1.0f, 1, 1}};
                           }},
                          {"nested shells", [](int i) {
                               const float f = static_cast<float>(i + 1) * 0.01f;
                               return Box{{-f, -f, -f}, {f, f, f}};
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeScene scene;
        for (int i = 0; i < 3000; ++i)
            scene.Put(i, c.make(i));
        EXPECT_LE(scene.tree.depth(), 48);
        std::mt19937 rng(5);
        const std::vector<TreeRay> rays = Rays(rng, scene.boxes, 10);
        for (size_t i = 0; i < rays.size(); i += 20) {
            scene.ExpectAllEntered(rays[i]);
            scene.ExpectNearest(rays[i]);
        }
    }
}

TEST(RayTree, EmptyAndSingleBoxTrees) {
    TreeScene scene;
    float best = 10;
    int visits = 0;
    scene.tree.Walk({0, 0, 0}, {1, 1e30f, 1e30f}, best, [&](const RayItem&, float&) { ++visits; });
    EXPECT_EQ(visits, 0);
    scene.Put(0, {{2, -1, -1}, {3, 1, 1}});
    scene.ExpectAllEntered({{0, 0, 0}, {1, 0, 0}, 10});
    scene.ExpectAllEntered({{0, 0, 0}, {1, 0, 0}, 1.5f}); // too short
    scene.ExpectNearest({{0, 0, 0}, {-1, 0, 0}, 10});     // behind
    scene.Remove(0);
    scene.ExpectAllEntered({{0, 0, 0}, {1, 0, 0}, 10});
}

} // namespace
} // namespace hh
