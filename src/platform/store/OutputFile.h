#pragma once

#include "platform/core/Result.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace hh {

// The folder a path names its file in: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// A file the program writes (a save, a recording, a dump, a picture), with one rule for all of
// them: the bytes go to "<target>.tmp-XXXXXX" in the target's folder, held under an advisory lock
// so that no other run sweeps it, and reach the target only by a rename in Commit(). A kill or a
// failed write leaves the old target whole.
//
// The target must be a regular file or missing. A symbolic link is written through: its target
// is replaced and the link stays. Anything else (a folder, a FIFO, a device) is refused with
// "<path>: is not a regular file" before a byte is written.
class OutputFile {
public:
    // Checks `path`, sweeps the stale temporaries of earlier writes of it, and creates the
    // temporary file. New files get mode 0644.
    static Result<std::unique_ptr<OutputFile>> Open(const std::string& path);

    ~OutputFile(); // without a successful Commit the temporary file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Appends to the temporary file. The first failure sticks: later calls and Commit return it.
    Status Append(std::string_view bytes);
    // The same file as a stream, buffered; its errors are Append's. Flushed by Commit.
    std::ostream& stream() { return m_stream; }

    // Syncs the temporary file and renames it over the target (checked again, as something may
    // have been put there meanwhile), then syncs the folder.
    Status Commit();

    // The name given to Open, as errors name it.
    const std::string& path() const { return m_path; }
    // Bytes appended so far, buffered ones included.
    size_t size() const;

    // Whether `path` may be replaced, and the file that a write replaces (a link's target).
    static Result<std::string> CheckTarget(const std::string& path);

private:
    class Buffer;
    OutputFile(std::string path, std::string target, std::string temp, int fd);
    Status Fail(const std::string& what, int error);
    bool WriteRaw(std::string_view bytes);

    std::string m_path, m_target, m_temp;
    int m_fd = -1;
    size_t m_written = 0;
    std::string m_error; // the first failure
    bool m_committed = false;
    std::unique_ptr<Buffer> m_buffer;
    std::ostream m_stream;
};

} // namespace hh
