#pragma once

namespace app {

// The program's version, as recordings name it. Raise it with every release.
inline constexpr const char* kVersion = "0.1.0";

} // namespace app
