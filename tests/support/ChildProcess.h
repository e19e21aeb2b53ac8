#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testing_support {

// The user a test runs as when it needs file permissions to hold: root is not bound by them.
constexpr uid_t kUnprivilegedId = 65534; // nobody

// Whether the tests run as root, whose children drop to kUnprivilegedId.
inline bool RunningAsRoot() {
    return geteuid() == 0;
}

// Makes `path` belong to the user the children run as, so they may write in it.
inline void GiveToChildren(const std::string& path) {
    if (RunningAsRoot() && chown(path.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return;
}

struct ChildLimits {
    bool unprivileged = false; // drop root, so that file permissions hold
    long maxFileBytes = -1;    // RLIMIT_FSIZE: writes past it fail as on a full disk
};

// Runs `body` in a forked child and returns its result (0..255), or -1 when it did not exit
// normally. Nothing of the child returns into the test framework.
inline int RunInChild(const std::function<int()>& body, ChildLimits limits = {}) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (limits.unprivileged && RunningAsRoot() &&
            (setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0))
            _exit(120);
        if (limits.maxFileBytes >= 0) {
            // A write past the limit fails with EFBIG instead of killing the process.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{rlim_t(limits.maxFileBytes), rlim_t(limits.maxFileBytes)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(121);
        }
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testing_support
