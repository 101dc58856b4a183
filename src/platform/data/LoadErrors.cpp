/*
 * Suggests the known name nearest to a misspelt one by case-blind edit distance, for appending to
 * an error message.
 */
#include "platform/data/LoadErrors.h"

#include <algorithm>
#include <cctype>

namespace hh {
namespace {
size_t EditDistance(const std::string& a, const std::string& b) {
    // Two rows of the distance table are enough, as each cell needs only its left, upper and
    // upper-left neighbours.
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}
} // namespace

std::string ClosestName(const std::string& name, const std::vector<std::string>& candidates) {
    std::string best;
    // The limit is half the name's length but at least 2, and ties keep the earlier candidate:
    // "tga" allows 2 edits, so "tag" still matches.
    size_t bestDistance = std::max<size_t>(2, name.size() / 2) + 1;
    for (const std::string& c : candidates) {
        size_t d = EditDistance(name, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates) {
    std::string best = ClosestName(name, candidates);
    return best.empty() ? "" : " (did you mean \"" + best + "\"?)";
}

} // namespace hh
