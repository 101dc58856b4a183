/*
 * Runs a test body as the user nobody when the process is root, because root passes file
 * permission checks that the body may need to fail. The body then runs in a forked child and only
 * its returned string comes back, through a pipe; other changes it makes in memory are lost.
 */
#include "support/Unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hh::test {

std::string RunUnprivileged(const std::vector<std::string>& owned, const std::function<std::string()>& body) {
    if (::geteuid() != 0)
        return body();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return "running as root, and there is no user \"nobody\" to run as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    for (const std::string& path : owned)
        if (::chown(path.c_str(), uid, gid) != 0)
            return "cannot give " + path + " to nobody";
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "no pipe to the child";
    const pid_t child = ::fork();
    if (child < 0)
        return "cannot fork";
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string result;
        // The user goes last: once root is given up, the groups could no longer be changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            result = "cannot become nobody";
        else
            result = body();
        size_t written = 0;
        // A write may take only part of the text.
        while (written < result.size()) {
            const ssize_t n = ::write(pipeFds[1], result.data() + written, result.size() - written);
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
        ::_exit(0); // no test teardown or leak check in the copy of the process
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[512];
    // Reads to the end before waiting, as a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return "the unprivileged run ended abnormally";
    return result;
}

} // namespace hh::test
