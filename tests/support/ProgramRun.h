#pragma once

#include "support/MessageLoop.h"

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support
{
/** The tools wait under the same guard for what they drive: a minute more lets their own report of
    such a hang through before the program itself is given up. */
constexpr int programGuardMs = hangGuardMs + 60 * 1000;

struct ProgramRun
{
    bool started = false;
    /** False when the hang guard ended the run: the program, or whatever held its output open, was
        still running. */
    bool ended = false;
    /** Its exit status, or 128 plus the signal that ended it, as a shell reports it: a program that
        crashed never reads as a success (JUCE's ChildProcess reports 0 for it). unknownExit when the
        status was lost: a test process that ignores SIGCHLD has its children collected for it. */
    juce::uint32 exitCode = unknownExit;
    static constexpr juce::uint32 unknownExit = 0xffffffff;
    juce::String output;
};

/** Runs the program to its end and returns what it wrote to its output, and to its error output
    unless streams leaves out juce::ChildProcess::wantStdErr. The program and whatever it starts form
    a process group of their own, killed at the hang guard, so that a test sees a hang once instead of
    waiting for ever, and when the program ends. */
inline ProgramRun runProgram (const juce::StringArray& commandLine,
                              int streams = juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr)
{
    ProgramRun run;
    int pipeEnds[2] {};

    if (commandLine.isEmpty() || ::pipe2 (pipeEnds, O_CLOEXEC) != 0)
        return run;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, pipeEnds[1], STDOUT_FILENO);

    if ((streams & juce::ChildProcess::wantStdErr) != 0)
        posix_spawn_file_actions_adddup2 (&actions, pipeEnds[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup (&attributes, 0);

    std::vector<std::string> arguments;
    for (const auto& argument : commandLine)
        arguments.push_back (argument.toStdString());

    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    pid_t pid = 0;
    run.started = ::posix_spawnp (&pid, argv[0], &actions, &attributes, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy (&actions);
    posix_spawnattr_destroy (&attributes);
    ::close (pipeEnds[1]);

    if (! run.started)
    {
        ::close (pipeEnds[0]);
        return run;
    }

    // The program is collected only after the guard's thread has ended: its process id, which names
    // the group, cannot have been reused when the guard signals it.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds (programGuardMs);
    std::promise<void> programEnded;
    std::atomic<bool> killed { false };
    std::thread guard (
        [pid, &killed, giveUpAt, ended = programEnded.get_future()]
        {
            if (ended.wait_until (giveUpAt) == std::future_status::ready)
                return;

            // A program that ended at the guard, not yet collected, is not reported as killed.
            siginfo_t state {};
            const auto running =
                ::waitid (P_PID, static_cast<id_t> (pid), &state, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                state.si_pid == 0;
            killed = ::kill (-pid, SIGKILL) == 0 && running;
        });

    juce::MemoryOutputStream output;
    char buffer[4096];
    auto outputCutShort = false;

    // Reading ends when every holder of the pipe has closed it, and at the guard: a descendant that
    // left the group escapes its killing and may hold the pipe for ever.
    for (;;)
    {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds> (giveUpAt - std::chrono::steady_clock::now());
        pollfd readable { pipeEnds[0], POLLIN, 0 };
        const auto ready = ::poll (&readable, 1, static_cast<int> (std::max<std::int64_t> (left.count(), 0)));

        if (ready < 0 && errno == EINTR)
            continue;

        if (ready <= 0)
        {
            outputCutShort = ready == 0;
            break;
        }

        const auto n = ::read (pipeEnds[0], buffer, sizeof (buffer));

        if (n > 0)
            output.write (buffer, static_cast<std::size_t> (n));
        else if (n == 0 || errno != EINTR)
            break;
    }

    ::close (pipeEnds[0]);
    run.output = output.toUTF8();

    // Waited for without collecting it: a program that closed its output and runs on is killed by
    // the guard.
    siginfo_t info {};
    int waited = 0;
    while ((waited = ::waitid (P_PID, static_cast<id_t> (pid), &info, WEXITED | WNOWAIT)) != 0 &&
           errno == EINTR)
    {
    }

    programEnded.set_value();
    guard.join();

    // What the program started and left running goes with it; while the program is still
    // uncollected its id names no other group.
    if (waited == 0)
        ::kill (-pid, SIGKILL);

    int status = 0;
    pid_t collected = 0;
    while ((collected = ::waitpid (pid, &status, 0)) < 0 && errno == EINTR)
    {
    }

    run.ended = ! killed && ! outputCutShort;

    if (collected != pid)
        return run;

    if (WIFEXITED (status))
        run.exitCode = static_cast<juce::uint32> (WEXITSTATUS (status));
    else if (WIFSIGNALED (status))
        run.exitCode = static_cast<juce::uint32> (128 + WTERMSIG (status));

    return run;
}
} // namespace test_support
