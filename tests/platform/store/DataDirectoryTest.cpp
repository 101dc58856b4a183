/*
 * Checks which folder DataDirectory picks for the game's data: an explicit path first, then
 * XDG_DATA_HOME, then the default below HOME. The environment variables are changed through a
 * guard object that puts the old values back, and they point into a temporary folder, so the real
 * home is not touched. Resolve also creates the folder it returns, which is checked at the end for
 * the three places.
 */
#include "platform/store/DataDirectory.h"

#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace hh {
namespace {

using test::TempDir;

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    // The old value is copied because the pointer from getenv may become invalid once the variable
    // changes. A null `value` removes the variable. `name` is kept as a pointer, so it must
    // outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that didn't exist before is removed rather than set to an empty string.
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataDirectory, Resolve_PrefersOverrideThenXdgThenHome) {
    TempDir dir;
    const std::string xdg = dir / "xdg";
    const std::string home = dir / "home";

    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    ScopedEnv homeEnv("HOME", home.c_str());
    // The override wins although both variables are set. Its trailing slash is dropped from the
    // result.
    EXPECT_EQ(DataDirectory::Resolve(dir / "given/deep/"), dir / "given/deep");
    EXPECT_EQ(DataDirectory::Resolve(""), xdg + "/heisthold");
    {
        // The XDG rules say a relative path is to be ignored.
        ScopedEnv relative("XDG_DATA_HOME", "relative/dir");
        EXPECT_EQ(DataDirectory::Resolve(""), home + "/.local/share/heisthold");
    }
    {
        // Nested guards unwind in reverse order, so leaving this block brings back the value set
        // by `xdgEnv`.
        ScopedEnv unset("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataDirectory::Resolve(""), home + "/.local/share/heisthold");
    }
    for (const std::string& made : {dir / "given/deep", xdg + "/heisthold", home + "/.local/share/heisthold"})
        EXPECT_TRUE(std::filesystem::is_directory(made)) << made;
    // The ignored relative path must not have been created in the working directory either.
    EXPECT_FALSE(std::filesystem::exists("relative"));
}

TEST(DataDirectory, Current_IsWhatWasSet) {
    TempDir dir;
    DataDirectory::SetCurrent(dir.Path());
    EXPECT_EQ(DataDirectory::Current(), dir.Path());
}

} // namespace
} // namespace hh
