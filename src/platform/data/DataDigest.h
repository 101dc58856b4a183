#pragma once

#include <string>

namespace hh {

// A digest (16 hex digits) of the data files under `dir` that decide how the game plays: every
// .json file, by its path relative to `dir` and its bytes. Images, sounds and fonts do not
// count. Empty when `dir` cannot be read. Recordings carry it so that a replay can tell when
// it runs on other data than the game it records.
std::string DataDigest(const std::string& dir);

} // namespace hh
