/*
 * Checks the writer that streams into a temporary file beside its target and puts it in place at
 * Commit. The tests cover what it refuses to write over, how it follows links, what stays behind
 * when a write fails or is dropped, and which leftover temporaries it may delete. Age and a lock
 * together decide the last point, so file times are set back by hand. The final test forks eight
 * processes that save into one folder at the same time and reads their results from the exit
 * codes.
 */
#include "platform/store/OutputFile.h"

#include "TempDir.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PreferencesStore.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hh {
namespace {

using test::TempDir;

void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Uses a plain stream, so the check does not depend on the code under test. A file that cannot be
// opened reads as empty.
std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets a file's times back, as if written `seconds` ago.
void Age(const std::string& path, int seconds) {
    // The first entry is the access time, the second the modification time; both get the same
    // value.
    timeval times[2]{};
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

// What is not a regular file is refused before anything is written, and stays as it was.
TEST(OutputFile, RefusesWhatIsNotARegularFileAndLeavesItAlone) {
    // One obstacle: make puts it at the path, using the folder for whatever a link should point
    // to. The lambdas capture nothing, which lets them convert to a plain function pointer.
    struct Case {
        const char* name;
        void (*make)(const std::string& path, const std::string& dir);
        const char* message; // after "<path>: "
    };
    const Case cases[] = {
        {"folder", [](const std::string& p, const std::string&) { ::mkdir(p.c_str(), 0755); },
         "is not a regular file"},
        {"fifo", [](const std::string& p, const std::string&) { ::mkfifo(p.c_str(), 0644); },
         "is not a regular file"},
        {"link to a fifo",
         [](const std::string& p, const std::string& d) {
             ::mkfifo((d + "/pipe").c_str(), 0644);
             (void)::symlink((d + "/pipe").c_str(), p.c_str());
         },
         "is not a regular file"},
        {"link to nothing",
         [](const std::string& p, const std::string& d) {
             (void)::symlink((d + "/gone").c_str(), p.c_str());
         },
         "is a symbolic link to nothing that can be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "target";
        c.make(path, dir.Path());
        // lstat describes the link itself. stat would follow it, and would fail for the link that
        // points to nothing.
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        const std::set<std::string> entries = dir.Entries();

        const Status written = AtomicFile::Write(path, "new");
        ASSERT_FALSE(written.ok());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(written.error().rfind(path + ": " + c.message, 0), 0u) << written.error();
        const Result<std::unique_ptr<OutputFile>> opened = OutputFile::Open(path);
        ASSERT_FALSE(opened.ok());
        // Both ways in must give the same message, so a caller sees one wording whichever it uses.
        EXPECT_EQ(opened.error(), written.error());
        // Opening a FIFO to read normally blocks until someone opens it to write, so a reader that
        // did not look at the file type first would hang here.
        EXPECT_FALSE(AtomicFile::Read(path).ok()) << "and never waited on as a file to read";
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // An equal inode shows that the entry is still the same one, not a new one of the same
        // kind put in its place.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(dir.Entries(), entries);
    }
    const Result<std::unique_ptr<OutputFile>> unnamed = OutputFile::Open("");
    ASSERT_FALSE(unnamed.ok());
    EXPECT_EQ(unnamed.error(), "no file name given");
}

// A link is written through: its target gets the bytes, the link stays a link.
TEST(OutputFile, WritesThroughASymbolicLink) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "elsewhere").c_str(), 0755), 0);
    WriteRaw(dir / "elsewhere/prefs.json", "old");
    ASSERT_EQ(::symlink((dir / "elsewhere/prefs.json").c_str(), (dir / "prefs.json").c_str()), 0);

    ASSERT_TRUE(AtomicFile::Write(dir / "prefs.json", "new").ok());
    struct stat info {};
    // Renaming a temporary over the link's own name would have turned it into a regular file,
    // which lstat would show.
    ASSERT_EQ(::lstat((dir / "prefs.json").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadRaw(dir / "elsewhere/prefs.json"), "new");
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"elsewhere", "prefs.json"}));
}

// Streamed bytes reach the target only at Commit; a failed write or no Commit keeps the old file.
TEST(OutputFile, StreamReachesTheTargetOnlyWhenCommitted) {
    TempDir dir;
    const std::string path = dir / "rec.txt";
    WriteRaw(path, "old recording");
    {
        Result<std::unique_ptr<OutputFile>> file = OutputFile::Open(path);
        ASSERT_TRUE(file.ok()) << file.error();
        // The lines add up to 408,890 bytes, too much to sit unnoticed in a small stream buffer,
        // so an early write to the target would show in the next check.
        for (int i = 0; i < 20000; ++i)
            (*file)->stream() << "0.016 move 540 " << i << '\n';
        EXPECT_EQ(ReadRaw(path), "old recording");
    } // dropped, as by a run that fails before its end
    EXPECT_EQ(ReadRaw(path), "old recording");
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"rec.txt"}));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // About a quarter of what the loop below writes, so the limit is hit in the middle of the
    // stream.
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Both results are kept outside the block, to be checked once the size limit has been lifted.
    Status committed = Status::Ok();
    bool streamFailed = false;
    {
        Result<std::unique_ptr<OutputFile>> file = OutputFile::Open(path);
        ASSERT_TRUE(file.ok()) << file.error();
        for (int i = 0; i < 20000; ++i)
            (*file)->stream() << "0.016 move 540 " << i << '\n';
        // A stream that has failed stays failed, so one look after the loop is enough. Commit must
        // still report the cause, although the failing write came earlier.
        streamFailed = !(*file)->stream();
        committed = (*file)->Commit();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(streamFailed);
    ASSERT_FALSE(committed.ok());
    EXPECT_EQ(committed.error(), "cannot write " + path + ": File too large");
    EXPECT_EQ(ReadRaw(path), "old recording");
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"rec.txt"}));

    Result<std::unique_ptr<OutputFile>> file = OutputFile::Open(path);
    ASSERT_TRUE(file.ok()) << file.error();
    (*file)->stream() << "new" << '\n';
    // Three letters and the line end make 4 bytes, counted before Commit.
    EXPECT_EQ((*file)->size(), 4u);
    ASSERT_TRUE((*file)->Commit().ok());
    EXPECT_EQ(ReadRaw(path), "new\n");
}

// Only a dead write's temporary goes: not a young one, not one a live writer holds however old.
TEST(OutputFile, SweepTakesOnlyOldUnlockedTemporariesOfItsOwnFile) {
    TempDir dir;
    const std::string path = dir / "Level.fun";
    WriteRaw(path + ".tmp-dead01", "dead");
    // 120 seconds is old enough to be swept and 5 seconds is not; the age limit lies somewhere
    // between.
    Age(path + ".tmp-dead01", 120);
    WriteRaw(path + ".tmp-young1", "young");
    Age(path + ".tmp-young1", 5);
    // Old enough to go, but it belongs to another target, so a sweep for Level.fun must pass it
    // by.
    WriteRaw(dir / "prefs.json.tmp-dead02", "another file's");
    Age(dir / "prefs.json.tmp-dead02", 120);

    Result<std::unique_ptr<OutputFile>> live = OutputFile::Open(path);
    ASSERT_TRUE(live.ok()) << live.error();
    std::string held;
    // The temporary's suffix is not known in advance, so it is found by elimination: with the dead
    // one gone and the young one skipped, the remaining match is the live writer's.
    for (const std::string& entry : dir.Entries())
        if (entry.rfind("Level.fun.tmp-", 0) == 0 && entry != "Level.fun.tmp-young1")
            held = dir / entry;
    ASSERT_FALSE(held.empty());
    // Far older than the dead one was, so from here on only the lock can protect it.
    Age(held, 3600); // a long recording

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(path), 0) << "the dead one went when the live one opened";
    // held is a full path, so the folder and its slash are cut off below to compare it with plain
    // entry names.
    EXPECT_EQ(dir.Entries(),
              (std::set<std::string>{"Level.fun.tmp-young1", held.substr(dir.Path().size() + 1),
                                     "prefs.json.tmp-dead02"}));
    ASSERT_TRUE((*live)->Append("level").ok());
    ASSERT_TRUE((*live)->Commit().ok());
    EXPECT_EQ(ReadRaw(path), "level");
}

// Eight runs sharing a data folder, started at once, each saving over and over: none ever fails.
TEST(OutputFile, RunsSharingAFolderNeverLoseASave) {
    TempDir dir;
    // The pipe is a starting gate: nothing is ever written to it, and the children wait for its
    // end of file.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int run = 0; run < 8; ++run) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(gate[1]);
            // End of file arrives only when every write end is closed. That is why each child
            // closes its own copy first, and the parent closes the last one after the loop.
            char ignored;
            (void)::read(gate[0], &ignored, 1); // all start when the gate closes
            // A test failure recorded in a child would not reach the parent, so failures are
            // counted and passed on as the exit code.
            int failures = 0;
            for (int i = 0; i < 40; ++i) {
                // A new store in each round loads whatever file another run has just put in place.
                PreferencesStore store(dir / "prefs.json");
                failures += !store.Load().ok();
                store.SetString("DataSave", "run " + std::to_string(run));
                failures += !store.Save().ok();
                // Each run writes 30 copies of its own letter, "a" to "h", so a mix of two writes
                // can be recognised.
                failures += !AtomicFile::Write(dir / "Level.fun", std::string(30, char('a' + run))).ok();
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    int failed = 0;
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child ended by a signal has no exit code and counts as failed too.
        failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(failed, 0);
    // A .corrupt- file here would mean that some run had loaded a half-written file.
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"Level.fun", "prefs.json"}));
    const std::string level = ReadRaw(dir / "Level.fun");
    // Whichever run came last, all 30 bytes must equal the first. An empty file is compared with
    // question marks, so it fails without its first byte being read.
    EXPECT_EQ(level, std::string(30, level.empty() ? '?' : level[0]));
}

} // namespace
} // namespace hh
