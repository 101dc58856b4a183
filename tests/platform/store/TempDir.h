/*
 * Gives a test a private directory on disk, so it can build paths with the slash operator and
 * compare the exact set of entries left behind.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace hh::test {

// A fresh folder under the system temp directory, removed with everything in it on destruction.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/hh-store-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated
        // buffer.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()))
            m_path = buffer.data();
    }
    ~TempDir() {
        std::error_code ignored;
        // A test may have taken away write permission on the folder, which would stop its entries
        // from being deleted, so the owner's rights are restored first.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Names of the entries directly inside the folder.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_path, ignored))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    std::string m_path;
};

} // namespace hh::test
