#include "platform/physics/RayTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hh {
namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

float HalfArea(const float* lo, const float* hi) {
    const float x = hi[0] - lo[0], y = hi[1] - lo[1], z = hi[2] - lo[2];
    return x * y + y * z + z * x;
}
} // namespace

void RayTree::Set(int slot, const Vector3& lo, const Vector3& hi, const RayItem& item) {
    if (slot < 0)
        return;
    if (static_cast<size_t>(slot) >= m_itemOfSlot.size())
        m_itemOfSlot.resize(static_cast<size_t>(slot) + 1, -1);
    int& index = m_itemOfSlot[static_cast<size_t>(slot)];
    if (index < 0) {
        index = static_cast<int>(m_items.size());
        Item it;
        static_cast<RayItem&>(it) = item;
        it.slot = slot;
        for (int a = 0; a < 3; ++a) {
            it.lo[a] = lo[a];
            it.hi[a] = hi[a];
        }
        m_items.push_back(it);
        m_dirty = true;
        return;
    }
    Item& it = m_items[static_cast<size_t>(index)];
    static_cast<RayItem&>(it) = item;
    bool same = true;
    for (int a = 0; a < 3; ++a) {
        same = same && it.lo[a] == lo[a] && it.hi[a] == hi[a];
        it.lo[a] = lo[a];
        it.hi[a] = hi[a];
    }
    if (m_dirty || same)
        return; // a turn about its own centre, say: the tree stands as it is
    // A refit keeps every box exact but lets siblings drift apart; after as many refits as there
    // are colliders the tree is built again.
    if (++m_refits > m_items.size() + 16)
        m_dirty = true;
    else
        Refit(index);
}

void RayTree::SetTrigger(int slot, bool trigger) {
    if (slot >= 0 && static_cast<size_t>(slot) < m_itemOfSlot.size() &&
        m_itemOfSlot[static_cast<size_t>(slot)] >= 0)
        m_items[static_cast<size_t>(m_itemOfSlot[static_cast<size_t>(slot)])].trigger = trigger;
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

void RayTree::SetLane(int node, int lane, const float* lo, const float* hi) {
    Node& n = m_nodes[static_cast<size_t>(node)];
    for (int a = 0; a < 3; ++a) {
        n.box[a][lane] = lo[a];
        n.box[a + 3][lane] = hi[a];
    }
}

void RayTree::Refit(int item) {
    const Item& it = m_items[static_cast<size_t>(item)];
    Link link = m_itemLinks[static_cast<size_t>(item)];
    SetLane(link.node, link.lane, it.lo, it.hi);
    for (int node = link.node;;) {
        const Link up = m_nodeLinks[static_cast<size_t>(node)];
        if (up.node < 0)
            return;
        // A node's box is its children's box, exactly (a child may have shrunk).
        const Node& n = m_nodes[static_cast<size_t>(node)];
        float lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(std::min(n.box[a][0], n.box[a][1]), std::min(n.box[a][2], n.box[a][3]));
            hi[a] = std::max(std::max(n.box[a + 3][0], n.box[a + 3][1]),
                             std::max(n.box[a + 3][2], n.box[a + 3][3]));
        }
        const Node& parent = m_nodes[static_cast<size_t>(up.node)];
        bool same = true;
        for (int a = 0; a < 3; ++a)
            same = same && parent.box[a][up.lane] == lo[a] && parent.box[a + 3][up.lane] == hi[a];
        if (same)
            return; // the boxes above are unchanged
        SetLane(up.node, up.lane, lo, hi);
        node = up.node;
    }
}

int RayTree::Split(int begin, int end, bool balanced) {
    float clo[3] = {kInf, kInf, kInf}, chi[3] = {-kInf, -kInf, -kInf};
    for (int i = begin; i < end; ++i) {
        const float* c = &m_centroids[static_cast<size_t>(m_order[static_cast<size_t>(i)]) * 3];
        for (int a = 0; a < 3; ++a) {
            clo[a] = std::min(clo[a], c[a]);
            chi[a] = std::max(chi[a], c[a]);
        }
    }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (chi[a] - clo[a] > chi[axis] - clo[axis])
            axis = a;
    const float lo = clo[axis], hi = chi[axis];
    auto centroid = [&](int item) {
        return m_centroids[static_cast<size_t>(item) * 3 + static_cast<size_t>(axis)];
    };
    // Binned surface-area heuristic: of eleven planes across the centroids, the one that leaves
    // the least box area times items on its two sides (a ray enters a box about as often as its
    // area says).
    constexpr int kBins = 12;
    struct Bin {
        float lo[3] = {kInf, kInf, kInf};
        float hi[3] = {-kInf, -kInf, -kInf};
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
    if (scale > 0 && !balanced) {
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
    // All centres in one place, or too deep already: halves by count keep the depth down.
    const int mid = begin + (end - begin) / 2;
    std::nth_element(m_order.begin() + begin, m_order.begin() + mid, m_order.begin() + end,
                     [&](int x, int y) { return centroid(x) < centroid(y); });
    return mid;
}

void RayTree::Build() {
    m_dirty = false;
    m_refits = 0;
    m_nodes.clear();
    m_nodeLinks.clear();
    const int count = static_cast<int>(m_items.size());
    m_itemLinks.assign(static_cast<size_t>(count), Link{-1, 0});
    if (count == 0)
        return;
    m_order.resize(static_cast<size_t>(count));
    m_centroids.resize(static_cast<size_t>(count) * 3);
    // A tree of `count` items has at most that many leaves and fewer inner nodes: a rebuild that
    // splits differently from the last one must not grow the lists in the middle of play.
    m_nodes.reserve(2 * static_cast<size_t>(count) + 1);
    m_nodeLinks.reserve(2 * static_cast<size_t>(count) + 1);
    m_tasks.reserve(2 * static_cast<size_t>(count) + 1);
    m_fanGroups.reserve(static_cast<size_t>(count) / 4 + 1);
    m_fanStack.reserve(2 * static_cast<size_t>(count) + 1);
    m_fanNear.reserve(static_cast<size_t>(count) / 4 + 1);
    m_fanItems.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_order[static_cast<size_t>(i)] = i;
        for (int a = 0; a < 3; ++a)
            m_centroids[static_cast<size_t>(i) * 3 + static_cast<size_t>(a)] =
                m_items[static_cast<size_t>(i)].lo[a] + m_items[static_cast<size_t>(i)].hi[a];
    }
    // Top-down: each node splits its range in two, then the larger parts again, up to four.
    // Past a depth the splits go by count, which bounds the depth for any scene.
    m_nodes.push_back({});
    m_nodeLinks.push_back({-1, 0});
    m_tasks.clear();
    m_tasks.push_back({0, 0, count, 1});
    while (!m_tasks.empty()) {
        const Task task = m_tasks.back();
        m_tasks.pop_back();
        int begin[4] = {task.begin}, end[4] = {task.end};
        int parts = 1;
        while (parts < 4) {
            int widest = -1;
            for (int i = 0; i < parts; ++i)
                if (end[i] - begin[i] > 1 && (widest < 0 || end[i] - begin[i] > end[widest] - begin[widest]))
                    widest = i;
            if (widest < 0)
                break;
            const int mid = Split(begin[widest], end[widest], task.depth >= kMaxDepth - 16);
            for (int i = parts; i > widest + 1; --i) {
                begin[i] = begin[i - 1];
                end[i] = end[i - 1];
            }
            begin[widest + 1] = mid;
            end[widest + 1] = end[widest];
            end[widest] = mid;
            ++parts;
        }
        Node node;
        for (int lane = 0; lane < 4; ++lane) {
            float lo[3] = {kInf, kInf, kInf}, hi[3] = {-kInf, -kInf, -kInf};
            node.child[lane] = 0;
            if (lane < parts) {
                for (int i = begin[lane]; i < end[lane]; ++i) {
                    const Item& it = m_items[static_cast<size_t>(m_order[static_cast<size_t>(i)])];
                    for (int a = 0; a < 3; ++a) {
                        lo[a] = std::min(lo[a], it.lo[a]);
                        hi[a] = std::max(hi[a], it.hi[a]);
                    }
                }
                if (end[lane] - begin[lane] == 1) {
                    // Items are put in this order below, so the position is the item's index.
                    node.child[lane] = ~begin[lane];
                    m_itemLinks[static_cast<size_t>(begin[lane])] = {task.node, lane};
                } else {
                    const int child = static_cast<int>(m_nodes.size());
                    node.child[lane] = child;
                    m_nodes.push_back({});
                    m_nodeLinks.push_back({task.node, lane});
                    m_tasks.push_back({child, begin[lane], end[lane], task.depth + 1});
                }
            }
            for (int a = 0; a < 3; ++a) {
                node.box[a][lane] = lo[a];
                node.box[a + 3][lane] = hi[a];
            }
        }
        m_nodes[static_cast<size_t>(task.node)] = node;
    }
    // Items in leaf order: the ones a node holds sit together in memory.
    m_sorted.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_sorted[static_cast<size_t>(i)] = m_items[static_cast<size_t>(m_order[static_cast<size_t>(i)])];
    m_items.swap(m_sorted);
    for (int i = 0; i < count; ++i)
        m_itemOfSlot[static_cast<size_t>(m_items[static_cast<size_t>(i)].slot)] = i;
}

const RayTree::Node& RayTree::EmptyGroup() {
    // Inverted boxes: no ray enters a lane left empty.
    static const Node empty = [] {
        Node n;
        for (int lane = 0; lane < 4; ++lane) {
            for (int a = 0; a < 3; ++a) {
                n.box[a][lane] = kInf;
                n.box[a + 3][lane] = -kInf;
            }
            n.child[lane] = 0;
        }
        return n;
    }();
    return empty;
}

bool RayTree::Gather(const Vector3& origin, const float* lo, const float* hi) {
    // Each ray tests every gathered item it may enter, so past this many the caller gathers a
    // shorter reach instead (rays in a crowded room stop early) or walks each ray.
    constexpr size_t kMostItems = 32;
    m_fanGroups.clear();
    m_fanNear.clear();
    m_fanItems.clear();
    if (m_dirty)
        Build();
    if (m_nodes.empty())
        return true;
    m_fanStack.clear();
    m_fanStack.push_back(0);
    while (!m_fanStack.empty()) {
        const Node& n = m_nodes[static_cast<size_t>(m_fanStack.back())];
        m_fanStack.pop_back();
        // Empty lanes never meet: their boxes are inverted.
        for (unsigned m = Meets(n, lo, hi); m != 0; m &= m - 1) {
            const int lane = std::countr_zero(m);
            if (n.child[lane] > 0) {
                m_fanStack.push_back(n.child[lane]);
                continue;
            }
            // The distance from the origin to the box, shortened to allow for rounding: a ray
            // of unit direction enters the box no nearer than that.
            float d2 = 0;
            for (int a = 0; a < 3; ++a) {
                const float below = n.box[a][lane] - origin[a], above = origin[a] - n.box[a + 3][lane];
                const float gap = std::max(std::max(below, above), 0.0f);
                d2 += gap * gap;
            }
            if (d2 == 0) {
                const Item& it = m_items[static_cast<size_t>(~n.child[lane])];
                if (it.box ? StartsInside(it.shape, origin) : it.exact && StartsInside(*it.exact, origin))
                    continue; // no ray from here hits the box it starts in
            }
            if (m_fanItems.size() >= kMostItems)
                return false;
            m_fanItems.push_back({std::sqrt(d2) * (1.0f - 1e-5f) - 1e-4f, ~n.child[lane]});
        }
    }
    std::sort(m_fanItems.begin(), m_fanItems.end(), [](const Gathered& x, const Gathered& y) {
        return x.near < y.near || (x.near == y.near && x.item < y.item);
    });
    for (size_t i = 0; i < m_fanItems.size(); ++i) {
        const size_t lane = i % 4;
        if (lane == 0) {
            m_fanGroups.push_back(EmptyGroup());
            m_fanNear.push_back(m_fanItems[i].near);
        }
        const Item& it = m_items[static_cast<size_t>(m_fanItems[i].item)];
        Node& g = m_fanGroups.back();
        for (int a = 0; a < 3; ++a) {
            g.box[a][lane] = it.lo[a];
            g.box[a + 3][lane] = it.hi[a];
        }
        g.child[lane] = ~m_fanItems[i].item;
    }
    return true;
}

int RayTree::depth() {
    if (m_dirty)
        Build();
    int deepest = 0;
    m_tasks.clear();
    if (!m_nodes.empty())
        m_tasks.push_back({0, 0, 0, 1});
    while (!m_tasks.empty()) {
        const Task t = m_tasks.back();
        m_tasks.pop_back();
        deepest = std::max(deepest, t.depth);
        for (int c : m_nodes[static_cast<size_t>(t.node)].child)
            if (c > 0)
                m_tasks.push_back({c, 0, 0, t.depth + 1});
    }
    return deepest;
}

} // namespace hh
