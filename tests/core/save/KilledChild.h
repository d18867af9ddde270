#pragma once
// Kills a writing process at a chosen moment: the loop runs in a child process and writes one
// byte to its ready descriptor once it is under way (SignalReady); the test waits for that
// byte, lets the child run on for the given time and kills it with SIGKILL.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace testutil {

inline void SignalReady(int readyFd) {
    const char ready = 1;
    (void)!write(readyFd, &ready, 1);
}

// Use under ASSERT_NO_FATAL_FAILURE; `what` names the loop in the failure message.
template <class Loop>
void KillWhileRunning(Loop loop, useconds_t runFor, const char* what) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) loop(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&wait, 1, 60000), 1) << "the " << what << " process never got going";
    close(ready[0]);
    close(ready[1]);
    usleep(runFor);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

}  // namespace testutil
