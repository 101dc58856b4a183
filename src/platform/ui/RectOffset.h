#pragma once

namespace hh {

// Insets of a rectangle's four edges, in canvas units (or sprite pixels for a sliced image's
// border): a layout group's padding, a nine-patch border.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

} // namespace hh
