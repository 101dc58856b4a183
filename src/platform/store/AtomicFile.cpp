#include "platform/store/AtomicFile.h"

#include "platform/store/DateTime.h"
#include "platform/store/OutputFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace hh {
namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

Error Failure(const std::string& what, const std::string& path, int error) {
    return Error{what + " " + path + ": " + ErrnoText(error)};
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

int AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    const time_t now = ::time(nullptr);
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(FolderOf(path), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool ours = true; // mkstemp's letters
        for (size_t i = prefix.size(); i < name.size(); ++i)
            ours = ours && std::isalnum(static_cast<unsigned char>(name[i]));
        struct stat info {};
        if (!ours || ::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // A young file may belong to a run that has not locked it yet; a locked one is being written.
        if (now - info.st_mtime < kStaleTemporarySeconds)
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(it->path().c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

Status AtomicFile::Write(const std::string& path, std::string_view bytes) {
    Result<std::unique_ptr<OutputFile>> file = OutputFile::Open(path);
    if (!file)
        return Error{file.error()};
    if (Status appended = (*file)->Append(bytes); !appended)
        return appended;
    return (*file)->Commit();
}

Result<std::string> AtomicFile::Read(const std::string& path) {
    // Not blocking, so that a FIFO in the file's place is refused instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Failure("cannot open", path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Error{path + ": is not a regular file"};
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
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
