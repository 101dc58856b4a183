#pragma once

#include <nlohmann/json.hpp>

namespace hh {
// Member order is kept: designers read the files, and some records are written back out.
using Json = nlohmann::ordered_json;
} // namespace hh
