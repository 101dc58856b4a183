#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hh::test {

// Runs `body` without rights that ignore file permissions, so that a test of a permission
// failure runs everywhere: as root, in a child process switched to the user "nobody", with the
// files and folders in `owned` given to that user first (only their permission bits decide);
// otherwise here. Returns what `body` returns (empty when all went as expected) or why it could
// not run.
std::string RunUnprivileged(const std::vector<std::string>& owned, const std::function<std::string()>& body);

} // namespace hh::test
