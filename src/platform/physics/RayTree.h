#pragma once

#include "platform/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hh {

// The bounding-volume hierarchy the ray queries walk (internal to the physics module): flat nodes
// of 32 bytes, children side by side, up to four colliders a leaf. Built lazily when colliders
// come or go; a collider that moves only refits the boxes on its leaf's path, and the tree is
// built afresh once refits have worn it down.
class RayTree {
public:
    // Adds the collider in `slot` or moves its box (world space, metres); `user` is handed to the
    // walk's visitor with it.
    void Set(int slot, const Vector3& lo, const Vector3& hi, const void* user);
    void Remove(int slot);
    size_t size() const { return m_items.size(); }

    // Visits, nearest box first, the slots whose boxes the ray (origin, 1/direction) enters before
    // `best`; `visit(user, best)` may lower `best`, which prunes what is left. Never allocates
    // once built.
    template <class Visit>
    void Walk(const Vector3& origin, const Vector3& inverse, float& best, Visit&& visit) {
        if (m_dirty)
            Build();
        if (m_nodes.empty())
            return;
        const float o[3] = {origin.x, origin.y, origin.z};
        const float inv[3] = {inverse.x, inverse.y, inverse.z};
        int stack[kMaxDepth];
        int top = 0;
        if (Enter(m_nodes[0].lo, m_nodes[0].hi, o, inv, best) < 0)
            return;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = m_nodes[static_cast<size_t>(stack[--top])];
            if (Enter(n.lo, n.hi, o, inv, best) < 0)
                continue; // pruned by a hit found since it was pushed
            if (n.count > 0) {
                for (int i = n.first; i < n.first + n.count; ++i) {
                    const Item& it = m_items[static_cast<size_t>(m_order[static_cast<size_t>(i)])];
                    if (Enter(it.lo, it.hi, o, inv, best) >= 0)
                        visit(it.user, best);
                }
                continue;
            }
            const Node& a = m_nodes[static_cast<size_t>(n.first)];
            const Node& b = m_nodes[static_cast<size_t>(n.first + 1)];
            float ta = Enter(a.lo, a.hi, o, inv, best);
            float tb = Enter(b.lo, b.hi, o, inv, best);
            // The nearer child goes on top so that its hits prune the other.
            if (ta >= 0 && tb >= 0) {
                stack[top++] = ta <= tb ? n.first + 1 : n.first;
                stack[top++] = ta <= tb ? n.first : n.first + 1;
            } else if (ta >= 0) {
                stack[top++] = n.first;
            } else if (tb >= 0) {
                stack[top++] = n.first + 1;
            }
        }
    }

private:
    static constexpr int kLeafSize = 4;
    static constexpr int kMaxDepth = 64;

    struct Node {
        float lo[3];
        int first; // leaf: first index into m_order; inner: index of the left child (right follows)
        float hi[3];
        int count; // items in a leaf; 0 for an inner node
    };
    struct Item {
        float lo[3];
        float hi[3];
        int slot;
        const void* user;
    };

    // Distance along the ray at which it enters the box, or -1 when it misses it before `limit`.
    static float Enter(const float* lo, const float* hi, const float* o, const float* inv, float limit) {
        // Branch-free slabs: all three axes, then one comparison.
        const float ax = (lo[0] - o[0]) * inv[0], bx = (hi[0] - o[0]) * inv[0];
        const float ay = (lo[1] - o[1]) * inv[1], by = (hi[1] - o[1]) * inv[1];
        const float az = (lo[2] - o[2]) * inv[2], bz = (hi[2] - o[2]) * inv[2];
        const float t0 =
            std::max(std::max(std::min(ax, bx), std::min(ay, by)), std::max(std::min(az, bz), 0.0f));
        const float t1 =
            std::min(std::min(std::max(ax, bx), std::max(ay, by)), std::min(std::max(az, bz), limit));
        return t0 <= t1 ? t0 : -1.0f;
    }

    void Build();
    // Orders m_order[begin, end) into two sides along `axis` (centroids from lo to hi); returns
    // where the second side starts.
    int Split(int begin, int end, int axis, float lo, float hi);
    void Refit(int item);

    std::vector<Item> m_items;
    std::vector<int> m_itemOfSlot; // -1 when the slot has no item
    std::vector<int> m_order;      // item indices in leaf order
    std::vector<Node> m_nodes;
    std::vector<int> m_parent;      // of each node; -1 for the root
    std::vector<int> m_leafOfItem;  // node holding each item
    std::vector<int> m_buildStack;  // scratch of Build
    std::vector<float> m_centroids; // scratch of Build
    bool m_dirty = true;
    size_t m_refits = 0;
};

} // namespace hh
