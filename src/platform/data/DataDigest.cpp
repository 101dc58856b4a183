/*
 * Hashes the .json files below a folder into one hex string, feeding each file's relative path and
 * then its bytes to a StateHash. The paths are sorted first because directory iteration has no
 * fixed order, which would otherwise change the digest for the same data.
 */
#include "platform/data/DataDigest.h"

#include "platform/core/StateHash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace hh {

std::string DataDigest(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return "";
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), dir, ec).generic_string());
    if (ec)
        return "";
    std::sort(files.begin(), files.end());
    StateHash h;
    for (const std::string& name : files) {
        std::ifstream in(fs::path(dir) / name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has its fail bit set and ends here.
        if (!in.good() && !in.eof())
            return "";
        h.Add(name);
        h.Add(std::string_view(bytes));
    }
    return h.Hex();
}

} // namespace hh
