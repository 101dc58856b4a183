/*
 * Writes a file by filling a temporary beside the target and renaming it over the target at the
 * end. Open checks the target and creates the locked temporary; bytes then arrive through Append
 * or the stream's buffer, and both paths end in WriteRaw, which does the system writes and counts
 * them. The first error is kept in m_error, which stops WriteRaw from taking more bytes and Commit
 * from renaming. Commit drains, syncs, checks the target again, renames and syncs the folder, in
 * that order; without the rename the destructor deletes the temporary.
 */
#include "platform/store/OutputFile.h"

#include "platform/store/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <streambuf>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace hh {
namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

} // namespace

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // The only slash is the leading one, as in "/a": substr(0, 0) would give an empty name instead
    // of the root.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The stream's buffer: whole blocks go to the temporary file through the owner.
class OutputFile::Buffer final : public std::streambuf {
public:
    explicit Buffer(OutputFile& owner) : m_owner(owner) { setp(m_bytes, m_bytes + sizeof m_bytes); }
    size_t pending() const { return static_cast<size_t>(pptr() - pbase()); }
    // Empties the buffer before writing, so the bytes count as pending or as written, not both.
    // setp only moves pointers; m_bytes still holds the data for WriteRaw.
    bool Drain() {
        const size_t n = pending();
        setp(m_bytes, m_bytes + sizeof m_bytes);
        return n == 0 || m_owner.WriteRaw(std::string_view(m_bytes, n));
    }

protected:
    int_type overflow(int_type c) override {
        if (!Drain())
            return traits_type::eof();
        // An eof argument asks for a flush alone. A real character is the one that found the
        // buffer full, and it becomes the first byte of the emptied buffer.
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    OutputFile& m_owner;
    char m_bytes[65536];
};

Result<std::string> OutputFile::CheckTarget(const std::string& path) {
    if (path.empty())
        return Error{"no file name given"};
    struct stat info {};
    // lstat looks at the link itself, so a dangling link is not mistaken for a missing file; it
    // goes on to realpath, which fails on it.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return path;
        return Error{"cannot write " + path + ": " + ErrnoText(errno)};
    }
    std::string target = path;
    if (S_ISLNK(info.st_mode)) {
        // Written through, so that a save linked into another folder stays linked.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved)
            return Error{path + ": is a symbolic link to nothing that can be written (" + ErrnoText(errno) +
                         ")"};
        target = resolved;
        std::free(resolved);
        // Refills info for the resolved file, so the regular-file check below judges the link's
        // target and not the link.
        if (::stat(target.c_str(), &info) != 0)
            return Error{"cannot write " + path + ": " + ErrnoText(errno)};
    }
    if (!S_ISREG(info.st_mode))
        return Error{path + ": is not a regular file"};
    return target;
}

Result<std::unique_ptr<OutputFile>> OutputFile::Open(const std::string& path) {
    Result<std::string> target = CheckTarget(path);
    if (!target)
        return Error{target.error()};
    // Earlier runs that died before their rename left these; only our own kind, and never a live one.
    AtomicFile::RemoveStaleTemporaries(*target);
    std::string temp = *target + ".tmp-XXXXXX";
    // mkostemp replaces the six X characters in place, so it needs a writable, NUL-terminated
    // copy; the name it chose is read back afterwards.
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Error{"cannot create a temporary file to write " + path + ": " + ErrnoText(errno)};
    temp = pattern.data();
    // Held until the file is renamed or removed: the sweep of another run leaves a locked file alone.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fchmod(fd, 0644) != 0) {
        // Saved first, as close and unlink may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Error{"cannot prepare the temporary file for " + path + ": " + ErrnoText(error)};
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, *target, temp, fd));
}

// The stream is given the buffer's raw pointer, so m_buffer must stay declared before m_stream: it
// is then built first and destroyed last.
OutputFile::OutputFile(std::string path, std::string target, std::string temp, int fd)
    : m_path(std::move(path)), m_target(std::move(target)), m_temp(std::move(temp)), m_fd(fd),
      m_buffer(std::make_unique<Buffer>(*this)), m_stream(m_buffer.get()) {}

// Bytes still in the buffer are not flushed here; only Commit makes them count.
OutputFile::~OutputFile() {
    m_stream.rdbuf(nullptr);
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed)
        ::unlink(m_temp.c_str());
}

Status OutputFile::Fail(const std::string& what, int error) {
    if (m_error.empty())
        m_error = what + " " + m_path + ": " + ErrnoText(error);
    // Makes later stream output fail at once instead of filling the buffer with bytes that cannot
    // be written.
    m_stream.setstate(std::ios::badbit);
    return Error{m_error};
}

bool OutputFile::WriteRaw(std::string_view bytes) {
    if (!m_error.empty())
        return false;
    // A write may take only part of the bytes: if 40000 of 65536 are accepted, the next round
    // sends the remaining 25536 from offset 40000. EINTR repeats the same round.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            (void)Fail("cannot write", errno);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    m_written += bytes.size();
    return true;
}

Status OutputFile::Append(std::string_view bytes) {
    // Draining first keeps the file in call order when Append and the stream are mixed.
    if (!m_buffer->Drain() || !WriteRaw(bytes))
        return Error{m_error};
    return Status::Ok();
}

size_t OutputFile::size() const {
    return m_written + m_buffer->pending();
}

Status OutputFile::Commit() {
    if (m_committed)
        return Status::Ok();
    if (!m_buffer->Drain())
        return Error{m_error};
    // Drain succeeds on an empty buffer even after an earlier failure, so the kept error needs its
    // own check.
    if (!m_error.empty())
        return Error{m_error};
    // The data must be on disk before the rename, or a power loss could leave the target's name on
    // an incomplete file.
    if (::fsync(m_fd) != 0)
        return Fail("cannot sync", errno);
    // What was checked at Open may have changed while the file was written (a long recording).
    Result<std::string> target = CheckTarget(m_path);
    if (!target) {
        m_error = target.error();
        return Error{m_error};
    }
    if (::rename(m_temp.c_str(), target->c_str()) != 0)
        return Fail("cannot replace", errno);
    // From here the temporary's name is gone and the new content is in place, so the destructor
    // must not unlink, and the errors below begin with "wrote".
    m_committed = true;
    const int fd = m_fd;
    // Cleared before closing, so that the destructor does not close the descriptor again.
    m_fd = -1;
    if (::close(fd) != 0)
        return Error{"wrote " + m_path + " but closing it failed: " + ErrnoText(errno)};

    // Without this the rename itself may not survive a power loss.
    const std::string folder = FolderOf(*target);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return Error{"wrote " + m_path + " but cannot open its folder " + folder +
                     " to sync: " + ErrnoText(errno)};
    // Some file systems cannot sync a folder at all (EINVAL); the rename is as durable as it gets.
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
        const int error = errno;
        ::close(dirFd);
        return Error{"wrote " + m_path + " but cannot sync its folder " + folder + ": " + ErrnoText(error)};
    }
    ::close(dirFd);
    return Status::Ok();
}

} // namespace hh
