/*
 * Writes, reads and moves real files in a temporary folder to check that a write either replaces
 * the whole target or leaves the old one as it was. Failures are provoked with a missing folder, a
 * file size limit, a folder in the way and missing permissions. After them the tests check the
 * error text, the old bytes and, in several cases, the folder listing, where a forgotten temporary
 * file would show up. The last test covers setting a damaged file aside under a name stamped with
 * the time.
 */
#include "platform/store/AtomicFile.h"

#include "TempDir.h"
#include "platform/store/DateTime.h"
#include "support/Unprivileged.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hh {
namespace {

using test::TempDir;

void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads through AtomicFile itself. A failed read is recorded as a test failure here, because the
// empty string returned for it would otherwise pass for an empty file.
std::string ReadRaw(const std::string& path) {
    Result<std::string> bytes = AtomicFile::Read(path);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? *bytes : "";
}

TEST(AtomicFile, Write_CreatesAndReplacesLeavingNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir / "Level.fun";
    // The explicit length keeps the zero byte: built from the literal alone, the string would end
    // after "a".
    const std::string binary("a\0b\xFF", 4);
    ASSERT_TRUE(AtomicFile::Write(path, binary).ok());
    EXPECT_EQ(ReadRaw(path), binary);

    const std::string big(200000, 'x'); // more than one read buffer
    ASSERT_TRUE(AtomicFile::Write(path, big).ok());
    EXPECT_EQ(ReadRaw(path), big);
    ASSERT_TRUE(AtomicFile::Write(path, "").ok());
    EXPECT_EQ(ReadRaw(path), "");
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"Level.fun"}));
}

TEST(AtomicFile, Write_IntoMissingFolderFailsNamingPathAndReason) {
    TempDir dir;
    const std::string path = dir / "missing/prefs.json";
    const Status status = AtomicFile::Write(path, "{}");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find(path), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("No such file or directory"), std::string::npos) << status.error();
    EXPECT_TRUE(dir.Entries().empty());
}

// A write that fails halfway (here: the file size limit) must keep the old file whole.
TEST(AtomicFile, Write_FailingHalfwayKeepsOldFileWhole) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    WriteRaw(path, "old contents");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Crossing the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that the code under test can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 4096 bytes against a limit of 1024: the file can be started but not finished.
    const Status status = AtomicFile::Write(path, std::string(4096, 'n'));
    // The limit and the handler go back before the checks, since a failing ASSERT leaves the test
    // at once and would keep them in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find(path), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("File too large"), std::string::npos) << status.error();
    EXPECT_EQ(ReadRaw(path), "old contents");
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"prefs.json"}));
}

TEST(AtomicFile, Write_OverAFolderIsRefusedAndLeavesIt) {
    TempDir dir;
    const std::string path = dir / "taken";
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    WriteRaw(path + "/inside", "keep");
    const Status status = AtomicFile::Write(path, "new");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), path + ": is not a regular file");
    EXPECT_EQ(ReadRaw(path + "/inside"), "keep");
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"taken"}));
}

TEST(AtomicFile, Write_IntoReadOnlyFolderKeepsOldFile) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    WriteRaw(path, "old");
    // Creating or renaming a file needs write permission on the folder, so this blocks the
    // replacement even though the old file itself is writable.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    // Permission bits do not stop root, hence the helper. The body reports through its returned
    // text, where empty means success.
    const std::string failed = test::RunUnprivileged({dir.Path(), path}, [&]() -> std::string {
        const Status status = AtomicFile::Write(path, "new");
        if (status.ok())
            return "the write into a read-only folder succeeded";
        if (status.error().find(path) == std::string::npos ||
            status.error().find("Permission denied") == std::string::npos)
            return "the error does not name the file and the cause: " + status.error();
        return "";
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(ReadRaw(path), "old");
}

TEST(AtomicFile, Read_MissingFileNamesPath) {
    TempDir dir;
    const Result<std::string> read = AtomicFile::Read(dir / "nope");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find(dir / "nope"), std::string::npos) << read.error();
    EXPECT_NE(read.error().find("No such file or directory"), std::string::npos) << read.error();
}

TEST(AtomicFile, MoveAside_StampsLocalTimeAndNeverOverwrites) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    // A fixed clock puts all three moves in the same second, so they compete for one name.
    DateTime::SetClockForTests([] { return DateTime{2026, 1, 2, 3, 4, 5}; });
    std::vector<std::string> moved;
    for (int i = 0; i < 3; ++i) {
        // The previous round moved the file away, so each round needs a new one with its own bytes
        // to tell the copies apart.
        WriteRaw(path, "bad " + std::to_string(i));
        std::string newPath;
        const Status status = AtomicFile::MoveAside(path, &newPath);
        ASSERT_TRUE(status.ok()) << status.error();
        moved.push_back(newPath);
    }
    DateTime::ResetClock();

    const std::string base = path + ".corrupt-20260102-030405";
    // The first move takes the plain stamp 20260102-030405; the next two find it taken and add -1
    // and -2.
    EXPECT_EQ(moved, (std::vector<std::string>{base, base + "-1", base + "-2"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadRaw(moved[static_cast<size_t>(i)]), "bad " + std::to_string(i));
    EXPECT_FALSE(AtomicFile::Exists(path));

    // Nothing is left at the path after the third move, so this one has to fail and name the path.
    const Status missing = AtomicFile::MoveAside(path, nullptr);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find(path), std::string::npos) << missing.error();
}

} // namespace
} // namespace hh
