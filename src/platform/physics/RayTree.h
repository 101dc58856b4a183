#pragma once

#include "platform/core/Math.h"
#include "platform/physics/RayTests.h"

#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hh {

class GameObject;

// What the tree keeps of a collider, so that most candidates of a ray are settled without
// leaving the tree's own storage: the layer's object, the trigger flag, the registration order
// that breaks ties, and a box's exact shape.
struct RayItem {
    const void* user = nullptr; // handed back to the caller
    const GameObject* owner = nullptr;
    uint64_t seq = 0;
    bool trigger = false;
    bool box = false;                // `shape` holds the exact box
    RayBoxShape shape;               // when `box`
    const RayShape* exact = nullptr; // the exact shape of any collider, kept by the caller
};

// The bounding-volume hierarchy the ray queries walk (internal to the physics module): nodes of
// four children whose boxes sit side by side, axis by axis, so that one pass tests all four; a
// child is another node or one collider. Built lazily when colliders come or go; a collider that
// moves only refits the boxes on its path to the root, and the tree is built afresh once refits
// have worn it down.
class RayTree {
public:
    // Adds the collider in `slot` or moves its box (world space, metres).
    void Set(int slot, const Vector3& lo, const Vector3& hi, const RayItem& item);
    void SetTrigger(int slot, bool trigger);
    void Remove(int slot);
    size_t size() const { return m_items.size(); }

    // Visits, nearest box first, the items whose boxes the ray (origin, 1/direction, no component
    // zero or beyond ±1e30) enters at or before `best`; `visit(item, best)` may lower `best`,
    // which prunes what is left. Never allocates once built.
    template <class Visit>
    void Walk(const Vector3& origin, const Vector3& inverse, float& best, Visit&& visit) {
        if (m_dirty)
            Build();
        if (m_nodes.empty())
            return;
        const Ray ray(origin, inverse);
        // Pending nodes and items with the distance at which the ray enters them, kept as two
        // lists of plain values (what is stored is read back at the same width).
        int pendingRef[kStackSize]; // node index, or ~item
        float pendingT[kStackSize];
        int top = 0;
        pendingRef[top] = 0;
        pendingT[top++] = 0.0f;
        while (top > 0) {
            --top;
            const int ref = pendingRef[top];
            if (pendingT[top] > Reach(best))
                continue; // pruned by a hit found since it was pushed
            if (ref < 0) {
                visit(static_cast<const RayItem&>(m_items[static_cast<size_t>(~ref)]), best);
                continue;
            }
            const Node& n = m_nodes[static_cast<size_t>(ref)];
            float t[4];
            const unsigned mask = static_cast<unsigned>(Enter(n, ray, Reach(best), t));
            // The farthest goes down first, so the nearest is taken next and its hits prune.
            // Sorted into place on the list itself: a copy from a side buffer compiles to a
            // block move that costs more than the whole node test.
            const int bottom = top;
            for (unsigned m = mask; m != 0; m &= m - 1) {
                const int lane = std::countr_zero(m);
                const float tl = t[lane];
                int at = top++;
                while (at > bottom && pendingT[at - 1] < tl) {
                    pendingT[at] = pendingT[at - 1];
                    pendingRef[at] = pendingRef[at - 1];
                    --at;
                }
                pendingT[at] = tl;
                pendingRef[at] = n.child[lane];
            }
        }
    }

    // Rays from one origin, such as a vision fan, in two steps. Gather collects, with one walk,
    // the items whose boxes meet the box [lo, hi], nearest to the origin first; it returns false,
    // having gathered nothing, when more meet it than rays should test one by one. WalkGathered
    // then visits, for each ray, the gathered items it enters before Reach(bests[ray]), calling
    // `visit(ray, item, bests[ray])`, and first the item that lowered the ray before's best; the
    // visits come in another order than Walk's, to the same nearest hit. The box must hold each
    // ray from the origin to Reach(bests[ray]).
    bool Gather(const Vector3& origin, const float* lo, const float* hi);
    template <class Visit>
    void WalkGathered(const Vector3& origin, const Vector3* inverses, float* bests, int count,
                      Visit&& visit) {
        int previous = -1; // the item that gave the ray before its nearest hit
        for (int r = 0; r < count; ++r) {
            const Ray ray(origin, inverses[r]);
            float& best = bests[r];
            int nearest = -1;
            // Neighbouring rays mostly hit the same thing: tried first, its hit prunes the rest.
            if (previous >= 0) {
                const float before = best;
                visit(r, static_cast<const RayItem&>(m_items[static_cast<size_t>(previous)]), best);
                if (best != before)
                    nearest = previous;
            }
            for (size_t g = 0; g < m_fanGroups.size(); ++g) {
                // No ray enters a box nearer than the box is to the origin: the rest are beyond.
                if (m_fanNear[g] > Reach(best))
                    break;
                const Node& group = m_fanGroups[g];
                float t[4];
                unsigned mask = static_cast<unsigned>(Enter(group, ray, Reach(best), t));
                while (mask != 0) {
                    int lane = std::countr_zero(mask);
                    for (unsigned m = mask & (mask - 1); m != 0; m &= m - 1)
                        if (t[std::countr_zero(m)] < t[lane])
                            lane = std::countr_zero(m);
                    mask &= ~(1u << lane);
                    const int item = ~group.child[lane];
                    if (t[lane] <= Reach(best) && item != previous) {
                        const float before = best;
                        visit(r, static_cast<const RayItem&>(m_items[static_cast<size_t>(item)]), best);
                        if (best != before)
                            nearest = item;
                    }
                }
            }
            previous = nearest;
        }
    }

    // How far past the nearest hit so far a box may start and still be visited. A box's slab
    // entry and its exact test round differently, and this margin makes sure that every collider
    // whose exact hit could win is tested, so the result is the nearest hit (ties: the earliest
    // collider) whatever order the colliders are visited in.
    static float Reach(float best) { return best + 1e-4f + best * 1e-4f; }

    // The tree's depth in nodes (tests use it to check that builds stay shallow).
    int depth();

private:
    // Deep enough for the deepest build allowed: each level leaves at most three siblings behind.
    static constexpr int kMaxDepth = 48;
    static constexpr int kStackSize = 3 * kMaxDepth + 8;

    struct alignas(64) Node {
        float box[6][4]; // lo x, y, z then hi x, y, z, of the four children; empty lanes never enter
        int child[4];    // node index, or ~item
    };
    struct Item : RayItem {
        float lo[3], hi[3];
        int slot = -1;
    };
    struct Link {
        int node; // the node holding this one's box, or -1 at the root
        int lane;
    };

    struct Ray {
        float o[3], inv[3];
        int nearLane[3], farLane[3]; // rows of Node::box the ray meets first and last on each axis
        Ray(const Vector3& origin, const Vector3& inverse) {
            for (int a = 0; a < 3; ++a) {
                o[a] = origin[a];
                inv[a] = inverse[a];
                nearLane[a] = inv[a] >= 0 ? a : a + 3;
                farLane[a] = inv[a] >= 0 ? a + 3 : a;
            }
        }
    };

    // Sets bit `lane` for each child whose box the ray enters at or before `limit`; `t` gets the
    // entry distances. The same slab arithmetic on every lane, with no branches.
    static int Enter(const Node& n, const Ray& r, float limit, float* t) {
#if defined(__SSE2__)
        const __m128 tx0 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.box[r.nearLane[0]]), _mm_set1_ps(r.o[0])),
                                      _mm_set1_ps(r.inv[0]));
        const __m128 ty0 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.box[r.nearLane[1]]), _mm_set1_ps(r.o[1])),
                                      _mm_set1_ps(r.inv[1]));
        const __m128 tz0 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.box[r.nearLane[2]]), _mm_set1_ps(r.o[2])),
                                      _mm_set1_ps(r.inv[2]));
        const __m128 tx1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.box[r.farLane[0]]), _mm_set1_ps(r.o[0])),
                                      _mm_set1_ps(r.inv[0]));
        const __m128 ty1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.box[r.farLane[1]]), _mm_set1_ps(r.o[1])),
                                      _mm_set1_ps(r.inv[1]));
        const __m128 tz1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.box[r.farLane[2]]), _mm_set1_ps(r.o[2])),
                                      _mm_set1_ps(r.inv[2]));
        const __m128 t0 = _mm_max_ps(_mm_max_ps(tx0, ty0), _mm_max_ps(tz0, _mm_setzero_ps()));
        const __m128 t1 = _mm_min_ps(_mm_min_ps(tx1, ty1), _mm_min_ps(tz1, _mm_set1_ps(limit)));
        _mm_storeu_ps(t, t0);
        return _mm_movemask_ps(_mm_cmple_ps(t0, t1));
#else
        int mask = 0;
        for (int lane = 0; lane < 4; ++lane) {
            float t0 = 0.0f, t1 = limit;
            for (int a = 0; a < 3; ++a) {
                const float near = (n.box[r.nearLane[a]][lane] - r.o[a]) * r.inv[a];
                const float far = (n.box[r.farLane[a]][lane] - r.o[a]) * r.inv[a];
                t0 = near > t0 ? near : t0;
                t1 = far < t1 ? far : t1;
            }
            t[lane] = t0;
            mask |= t0 <= t1 ? 1 << lane : 0;
        }
        return mask;
#endif
    }

    // Bit `lane` for each child whose box meets the box [lo, hi].
    static unsigned Meets(const Node& n, const float* lo, const float* hi) {
#if defined(__SSE2__)
        __m128 in = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(n.box[0]), _mm_set1_ps(hi[0])),
                               _mm_cmpge_ps(_mm_load_ps(n.box[3]), _mm_set1_ps(lo[0])));
        for (int a = 1; a < 3; ++a)
            in = _mm_and_ps(in, _mm_and_ps(_mm_cmple_ps(_mm_load_ps(n.box[a]), _mm_set1_ps(hi[a])),
                                           _mm_cmpge_ps(_mm_load_ps(n.box[a + 3]), _mm_set1_ps(lo[a]))));
        return static_cast<unsigned>(_mm_movemask_ps(in));
#else
        unsigned mask = 0;
        for (int lane = 0; lane < 4; ++lane) {
            bool meets = true;
            for (int a = 0; a < 3; ++a)
                meets = meets && n.box[a][lane] <= hi[a] && n.box[a + 3][lane] >= lo[a];
            mask |= meets ? 1u << lane : 0u;
        }
        return mask;
#endif
    }

    static const Node& EmptyGroup();
    void Build();
    // Orders items [begin, end) of m_order into two sides; returns where the second starts.
    int Split(int begin, int end, bool balanced);
    void Refit(int item);
    void SetLane(int node, int lane, const float* lo, const float* hi);

    std::vector<Item> m_items;     // leaf order once built
    std::vector<int> m_itemOfSlot; // -1 when the slot has no item
    std::vector<Node> m_nodes;
    std::vector<Link> m_nodeLinks; // of each node
    std::vector<Link> m_itemLinks; // of each item
    // Scratch of Build, kept so that rebuilding allocates nothing once grown.
    std::vector<int> m_order;
    std::vector<float> m_centroids;
    std::vector<Item> m_sorted;
    struct Task {
        int node, begin, end, depth;
    };
    std::vector<Task> m_tasks;
    // Scratch of the fan walks: the gathered items, then the same as nodes of leaves.
    std::vector<Node> m_fanGroups;
    std::vector<float> m_fanNear; // of each group: no nearer to the origin than this
    struct Gathered {
        float near;
        int item;
    };
    std::vector<Gathered> m_fanItems;
    std::vector<int> m_fanStack;
    bool m_dirty = true;
    size_t m_refits = 0;
};

} // namespace hh
