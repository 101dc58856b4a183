#pragma once

#include "platform/data/Asset.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Json.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>

namespace hh {

// A low-poly model from assets/models/*.model.json: simple shapes merged into one mesh with
// a colour per vertex.
//   {"parts": [{"shape": "box", "position": [0, 0.4, 0], "rotation": [0, 0, 0],
//               "scale": [1, 0.8, 0.5], "color": "#8a5a3c"}, ...]}
// Every shape fills the unit cube about its centre, so `scale` is its size in metres (a
// capsule keeps round ends: x is its diameter, y its height). Round shapes take "segments"
// (default 12).
class MeshModel : public Asset {
public:
    std::shared_ptr<const Mesh> mesh;

    // Builds the model from parsed JSON; problems go to `errors` under `file` with pointers.
    // Returns null when any part is wrong.
    static std::unique_ptr<MeshModel> FromJson(const Json& j, const std::string& file, LoadErrors& errors);
    static std::unique_ptr<Asset> Load(const std::string& fullPath, const std::string& assetPath,
                                       AssetDatabase& db, LoadErrors& errors);
};

} // namespace hh
