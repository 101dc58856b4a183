#pragma once

#include "platform/core/Math.h"
#include "platform/data/Asset.h"
#include "platform/data/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace hh {

// Bounds on one expanded tree: far beyond the largest level, well short of exhausting memory or
// the stack of the walks that build it.
constexpr size_t kMaxTemplateObjects = 50000;
constexpr int kMaxObjectDepth = 64; // objects inside objects, template instances included

struct FieldInfo;
struct TypeInfo;
class AssetDatabase;

// One designer-set value, kept as JSON and decoded into the component at instantiation.
struct FieldValue {
    const FieldInfo* field = nullptr;
    Json value;
    int scope = 0;       // node that references in this value start from
    std::string pointer; // JSON pointer where it was written
    std::string file;    // file where it was written
};

struct ComponentSpec {
    const TypeInfo* type = nullptr;
    std::optional<bool> enabled;
    std::vector<FieldValue> values; // applied in order; later values win
    std::string pointer;
    std::string file;
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    int parent = -1;
    std::vector<int> children;
    std::vector<ComponentSpec> components;
};

// A parsed, validated object tree (a prefab, a level template or a scene), with nested
// template instances already expanded. Node 0 is the root; a scene's root is a placeholder
// whose children become the scene's root objects.
class Template : public Asset {
public:
    std::vector<TemplateNode> nodes;
    bool isScene = false;
    int height = 0; // levels of objects below the root
    std::string file;
    AssetDatabase* database = nullptr;

    // Node reached from `from` by a path of child names ("Body/Hinge"); -1 when none.
    int Resolve(int from, const std::string& route) const;
};

} // namespace hh
