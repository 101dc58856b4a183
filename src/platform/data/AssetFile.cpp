/*
 * Reads a data file into a string, checking its kind and size before opening it. The filesystem
 * calls take an error_code, so their failures come back as an Error or as false instead of an
 * exception.
 */
#include "platform/data/AssetFile.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace hh {

bool IsAssetFile(const std::string& fullPath) {
    std::error_code ec;
    return fs::is_regular_file(fullPath, ec);
}

Result<std::string> ReadAssetFile(const std::string& fullPath, size_t maxBytes) {
    std::error_code ec;
    fs::file_status status = fs::status(fullPath, ec);
    if (ec)
        return Error{"cannot be read (" + ec.message() + ")"};
    if (!fs::is_regular_file(status))
        return Error{"is not a regular file"};
    uintmax_t size = fs::file_size(fullPath, ec);
    if (ec)
        return Error{"cannot be read (" + ec.message() + ")"};
    if (size > maxBytes)
        return Error{"is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) +
                     ")"};
    std::ifstream in(fullPath, std::ios::binary);
    if (!in)
        return Error{"cannot be read"};
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // If the file shrank after it was measured, the read comes up short: the string is cut to the
    // bytes that arrived, and the stream's fail state skips the growth test below.
    bytes.resize(static_cast<size_t>(in.gcount()));
    // A file that grew since it was measured is read up to the cap only.
    if (in && in.peek() != std::char_traits<char>::eof())
        return Error{"is too large (it grew while being read)"};
    return bytes;
}

} // namespace hh
