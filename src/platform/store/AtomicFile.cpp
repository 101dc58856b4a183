/*
 * Replaces, reads and sets aside whole files so that a reader of the path finds either the old
 * content or the new, not a half-written mix. Write fills a temporary file in the same folder,
 * syncs it, renames it over the target and then syncs the folder. A crash can leave the temporary
 * behind, which RemoveStaleTemporaries clears by its name pattern. MoveAside keeps a file under a
 * fresh name without overwriting an earlier one.
 */
#include "platform/store/AtomicFile.h"

#include "platform/store/DateTime.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace hh {
namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

Error Failure(const std::string& what, const std::string& path, int error) {
    return Error{what + " " + path + ": " + ErrnoText(error)};
}

// "a/b.json" gives "a", "/b.json" gives "/" and a bare "b.json" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // One write may take fewer bytes than offered: if 6 of 10 go out, the next call offers the
        // last 4. A signal before any byte went out (EINTR) only means trying again.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Renames without replacing an existing file; EEXIST when `to` is taken.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef __linux__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Other errors are final, among them EEXIST, which MoveAside answers by trying the next name.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
        // The file system cannot rename without replacing: a hard link fails on an existing name.
#endif
    if (::link(from.c_str(), to.c_str()) != 0) {
        const int error = errno;
        if (error != EMLINK && error != EPERM && error != ENOSYS && error != EOPNOTSUPP)
            return error;
        // No hard links here (a FAT drive, a browser's in-memory files): take the name while it
        // is free. Only this process writes its data folder, so nothing takes it in between.
        if (AtomicFile::Exists(to))
            return EEXIST;
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    // After the link both names lead to the same file. If the old name cannot be removed, the new
    // one is taken back, so a failed move leaves the file where it was.
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

} // namespace

// Must not run during a Write to the same path, whose temporary it would delete. A folder that
// cannot be opened gives 0.
int AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(FolderOf(path), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "save.json" the prefix "save.json.tmp-" has 14 characters, so only names of exactly
        // 20 go on.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool ours = true; // mkstemp's letters
        for (size_t i = prefix.size(); i < name.size(); ++i)
            ours = ours && std::isalnum(static_cast<unsigned char>(name[i]));
        std::error_code fileError;
        if (ours && it->is_regular_file(fileError) && !it->is_symlink(fileError) &&
            ::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

Status AtomicFile::Write(const std::string& path, std::string_view bytes) {
    std::string temp = path + ".tmp-XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return Failure("cannot create a temporary file to write", path, errno);
    temp = pattern.data();

    const auto abandon = [&](const char* what) {
        // Saved first, because close and unlink may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure(what, path, error);
    };
    // mkstemp creates the file readable by its owner only, and the rename would carry that mode
    // over to the target.
    if (::fchmod(fd, 0644) != 0)
        return abandon("cannot set the mode of the temporary file for");
    if (!WriteAll(fd, bytes))
        return abandon("cannot write");
    // The data must reach the disk before the rename does, or a power loss could leave the new
    // name on incomplete content.
    if (::fsync(fd) != 0)
        return abandon("cannot sync");
    // Does not go through `abandon`, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure("cannot write", path, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure("cannot replace", path, error);
    }

    // Without this the rename itself may not survive a power loss.
    const std::string folder = FolderOf(path);
    // The target already holds the new bytes from here on: a failure below means the rename may
    // not last, not that the old content is still there.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return Failure("wrote " + path + " but cannot open its folder to sync", folder, errno);
    // Some file systems cannot sync a folder at all (EINVAL); the rename is as durable as it gets.
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
        const int error = errno;
        ::close(dirFd);
        return Failure("wrote " + path + " but cannot sync its folder", folder, error);
    }
    ::close(dirFd);
    return Status::Ok();
}

Result<std::string> AtomicFile::Read(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Failure("cannot open", path, errno);
    std::string bytes;
    char buffer[16384];
    for (;;) {
        // Zero marks the end of the file. With full reads, 40000 bytes arrive as 16384, 16384 and
        // 7232, then 0.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return Failure("cannot read", path, error);
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool AtomicFile::Exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link with a missing target still counts as a
    // taken name.
    return ::lstat(path.c_str(), &info) == 0;
}

Status AtomicFile::MoveAside(const std::string& path, std::string* newPath) {
    const DateTime now = DateTime::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string base = path + ".corrupt-" + stamp;
    // A handful of files moved aside in the same second is plenty; past that something loops.
    for (int n = 0; n < 1000; ++n) {
        // The first try is the plain stamped name, then "-1", "-2" and so on up to "-999".
        const std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        const int error = RenameNoReplace(path, candidate);
        if (error == 0) {
            if (newPath)
                *newPath = candidate;
            return Status::Ok();
        }
        // Only a taken name is worth another try; a missing source, for example, would fail the
        // same way each time.
        if (error != EEXIST)
            return Failure("cannot move aside", path, error);
    }
    return Error{"cannot move aside " + path + ": too many files named " + base + "-N"};
}

} // namespace hh
