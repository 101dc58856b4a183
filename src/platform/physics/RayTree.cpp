#include "platform/physics/RayTree.h"

#include <algorithm>

namespace hh {

void RayTree::Set(int slot, const Vector3& lo, const Vector3& hi, const void* user) {
    if (slot < 0)
        return;
    if (static_cast<size_t>(slot) >= m_itemOfSlot.size())
        m_itemOfSlot.resize(static_cast<size_t>(slot) + 1, -1);
    int& index = m_itemOfSlot[static_cast<size_t>(slot)];
    if (index < 0) {
        index = static_cast<int>(m_items.size());
        m_items.push_back({{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}, slot, user});
        m_dirty = true;
        return;
    }
    Item& it = m_items[static_cast<size_t>(index)];
    it.user = user;
    it.lo[0] = lo.x, it.lo[1] = lo.y, it.lo[2] = lo.z;
    it.hi[0] = hi.x, it.hi[1] = hi.y, it.hi[2] = hi.z;
    if (m_dirty)
        return;
    // A refit keeps every box right but lets the tree's boxes grow; after as many refits as there
    // are colliders the tree is built again.
    if (++m_refits > m_items.size() + 16)
        m_dirty = true;
    else
        Refit(index);
}

void RayTree::Remove(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= m_itemOfSlot.size() ||
        m_itemOfSlot[static_cast<size_t>(slot)] < 0)
        return;
    const int index = m_itemOfSlot[static_cast<size_t>(slot)];
    m_itemOfSlot[static_cast<size_t>(slot)] = -1;
    // The last item takes the removed one's place.
    if (static_cast<size_t>(index) != m_items.size() - 1) {
        m_items[static_cast<size_t>(index)] = m_items.back();
        m_itemOfSlot[static_cast<size_t>(m_items[static_cast<size_t>(index)].slot)] = index;
    }
    m_items.pop_back();
    m_dirty = true;
}

void RayTree::Refit(int item) {
    const Item& it = m_items[static_cast<size_t>(item)];
    for (int node = m_leafOfItem[static_cast<size_t>(item)]; node >= 0;
         node = m_parent[static_cast<size_t>(node)]) {
        Node& n = m_nodes[static_cast<size_t>(node)];
        bool grew = false;
        if (n.count > 0) {
            // A leaf's box is its items' box, exactly (an item may have shrunk).
            float lo[3] = {it.lo[0], it.lo[1], it.lo[2]}, hi[3] = {it.hi[0], it.hi[1], it.hi[2]};
            for (int i = n.first; i < n.first + n.count; ++i) {
                const Item& o = m_items[static_cast<size_t>(m_order[static_cast<size_t>(i)])];
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], o.lo[a]);
                    hi[a] = std::max(hi[a], o.hi[a]);
                }
            }
            for (int a = 0; a < 3; ++a) {
                grew = grew || lo[a] != n.lo[a] || hi[a] != n.hi[a];
                n.lo[a] = lo[a];
                n.hi[a] = hi[a];
            }
        } else {
            const Node& l = m_nodes[static_cast<size_t>(n.first)];
            const Node& r = m_nodes[static_cast<size_t>(n.first + 1)];
            for (int a = 0; a < 3; ++a) {
                float lo = std::min(l.lo[a], r.lo[a]), hi = std::max(l.hi[a], r.hi[a]);
                grew = grew || lo != n.lo[a] || hi != n.hi[a];
                n.lo[a] = lo;
                n.hi[a] = hi;
            }
        }
        if (!grew)
            return; // the boxes above are unchanged
    }
}

namespace {
float HalfArea(const float* lo, const float* hi) {
    const float x = hi[0] - lo[0], y = hi[1] - lo[1], z = hi[2] - lo[2];
    return x * y + y * z + z * x;
}
} // namespace

int RayTree::Split(int begin, int end, int axis, float lo, float hi) {
    auto centroid = [&](int item) {
        return m_centroids[static_cast<size_t>(item) * 3 + static_cast<size_t>(axis)];
    };
    // Binned surface-area heuristic: of eleven planes across the centroids, the one that leaves
    // the least box area times items on its two sides (a ray enters a box about as often as its
    // area says).
    constexpr int kBins = 12;
    struct Bin {
        float lo[3] = {1e30f, 1e30f, 1e30f};
        float hi[3] = {-1e30f, -1e30f, -1e30f};
        int count = 0;
        void Add(const float* l, const float* h, int n) {
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], l[a]);
                hi[a] = std::max(hi[a], h[a]);
            }
            count += n;
        }
    } bins[kBins];
    const float scale = hi > lo ? static_cast<float>(kBins) / (hi - lo) : 0.0f;
    auto binOf = [&](int item) {
        return std::min(kBins - 1, static_cast<int>((centroid(item) - lo) * scale));
    };
    if (scale > 0) {
        for (int i = begin; i < end; ++i) {
            const int item = m_order[static_cast<size_t>(i)];
            const Item& it = m_items[static_cast<size_t>(item)];
            bins[binOf(item)].Add(it.lo, it.hi, 1);
        }
        float rightArea[kBins] = {};
        int rightCount[kBins] = {};
        Bin right;
        for (int i = kBins - 1; i > 0; --i) {
            right.Add(bins[i].lo, bins[i].hi, bins[i].count);
            rightArea[i] = right.count ? HalfArea(right.lo, right.hi) : 0.0f;
            rightCount[i] = right.count;
        }
        Bin left;
        float bestCost = 1e38f;
        int bestPlane = -1;
        for (int i = 0; i < kBins - 1; ++i) {
            left.Add(bins[i].lo, bins[i].hi, bins[i].count);
            if (left.count == 0 || rightCount[i + 1] == 0)
                continue;
            const float cost = HalfArea(left.lo, left.hi) * static_cast<float>(left.count) +
                               rightArea[i + 1] * static_cast<float>(rightCount[i + 1]);
            if (cost < bestCost) {
                bestCost = cost;
                bestPlane = i;
            }
        }
        if (bestPlane >= 0) {
            auto cut = std::partition(m_order.begin() + begin, m_order.begin() + end,
                                      [&](int item) { return binOf(item) <= bestPlane; });
            const int mid = static_cast<int>(cut - m_order.begin());
            if (mid > begin && mid < end)
                return mid;
        }
    }
    // All centres in one place: halves by count keep the depth down.
    const int mid = begin + (end - begin) / 2;
    std::nth_element(m_order.begin() + begin, m_order.begin() + mid, m_order.begin() + end,
                     [&](int x, int y) { return centroid(x) < centroid(y); });
    return mid;
}

void RayTree::Build() {
    m_dirty = false;
    m_refits = 0;
    m_nodes.clear();
    m_parent.clear();
    const int count = static_cast<int>(m_items.size());
    m_order.resize(static_cast<size_t>(count));
    m_leafOfItem.assign(static_cast<size_t>(count), -1);
    if (count == 0)
        return;
    for (int i = 0; i < count; ++i)
        m_order[static_cast<size_t>(i)] = i;
    m_centroids.resize(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i)
        for (int a = 0; a < 3; ++a)
            m_centroids[static_cast<size_t>(i) * 3 + static_cast<size_t>(a)] =
                m_items[static_cast<size_t>(i)].lo[a] + m_items[static_cast<size_t>(i)].hi[a];
    // Top-down, splitting each range at the median of its widest centroid spread: depth stays
    // near log2(count / 4), far inside the walk's fixed stack.
    m_nodes.push_back({});
    m_parent.push_back(-1);
    m_buildStack.clear();
    m_buildStack.insert(m_buildStack.end(), {0, 0, count});
    while (!m_buildStack.empty()) {
        const int end = m_buildStack.back();
        m_buildStack.pop_back();
        const int begin = m_buildStack.back();
        m_buildStack.pop_back();
        const int node = m_buildStack.back();
        m_buildStack.pop_back();
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        float clo[3] = {1e30f, 1e30f, 1e30f}, chi[3] = {-1e30f, -1e30f, -1e30f};
        for (int i = begin; i < end; ++i) {
            const int item = m_order[static_cast<size_t>(i)];
            const Item& it = m_items[static_cast<size_t>(item)];
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], it.lo[a]);
                hi[a] = std::max(hi[a], it.hi[a]);
                const float c = m_centroids[static_cast<size_t>(item) * 3 + static_cast<size_t>(a)];
                clo[a] = std::min(clo[a], c);
                chi[a] = std::max(chi[a], c);
            }
        }
        Node& n = m_nodes[static_cast<size_t>(node)];
        for (int a = 0; a < 3; ++a) {
            n.lo[a] = lo[a];
            n.hi[a] = hi[a];
        }
        if (end - begin <= kLeafSize) {
            n.first = begin;
            n.count = end - begin;
            for (int i = begin; i < end; ++i)
                m_leafOfItem[static_cast<size_t>(m_order[static_cast<size_t>(i)])] = node;
            continue;
        }
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (chi[a] - clo[a] > chi[axis] - clo[axis])
                axis = a;
        const int mid = Split(begin, end, axis, clo[axis], chi[axis]);
        const int left = static_cast<int>(m_nodes.size());
        n.first = left;
        n.count = 0;
        m_nodes.push_back({});
        m_nodes.push_back({});
        m_parent.push_back(node);
        m_parent.push_back(node);
        m_buildStack.insert(m_buildStack.end(), {left, begin, mid, left + 1, mid, end});
    }
}

} // namespace hh
