#pragma once

#include "platform/data/Template.h"

#include <memory>
#include <string>

namespace hh {

class AssetDatabase;
class LoadErrors;

// Parses an object tree from JSON, expands template instances, and validates every field
// value and reference against the registry and the tree. Never throws; a tree with errors
// is not returned.
class TemplateLoader {
public:
    // `file` is the name used in messages. `isScene`: {"name", "objects": [...]} instead of one object.
    static std::unique_ptr<Template> Parse(const Json& json, const std::string& file, bool isScene,
                                           AssetDatabase* db, LoadErrors& errors);
};

} // namespace hh
