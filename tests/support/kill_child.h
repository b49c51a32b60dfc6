#pragma once
// Crash tests: work run in a forked child that ends killed by SIGKILL (by itself or by the test), as
// the preference store's crash tests do it. What the child saved must be whole afterwards.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/core/log.h"

namespace ks::test {

/// Runs `body` in a forked child with a quiet log; the child must be killed (or kill itself).
inline pid_t StartKilledChild(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        Log::SetStderrEnabled(false);
        body();
        _exit(0);
    }
    return pid;
}

/// Waits for the child and checks that SIGKILL ended it.
inline void ExpectKilledChild(pid_t pid) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

}  // namespace ks::test
