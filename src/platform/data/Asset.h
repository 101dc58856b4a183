#pragma once

#include <string>

namespace hh {

// Anything loaded from assets/ and shared read-only: templates, sprites, clips, materials.
class Asset {
public:
    virtual ~Asset() = default;
    std::string kind; // "prefab", "sprite", "clip", ...
    std::string path; // as written in data, e.g. "icons/bed"
};

// A field that names an asset: {"<kind>": "path"}. Empty when not set.
template <class T> struct AssetRef {
    const T* asset = nullptr;
    const T* get() const { return asset; }
    const T* operator->() const { return asset; }
    const T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
};

} // namespace hh
