#pragma once

#include "support/MessageLoop.h"

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support
{
struct ProgramRun
{
    bool started = false;
    /** False when the program was still running at the hang guard and was killed. */
    bool ended = false;
    /** Its exit status, or 128 plus the signal that ended it, as a shell reports it: a program that
        crashed never reads as a success (JUCE's ChildProcess reports 0 for it). */
    juce::uint32 exitCode = 0;
    juce::String output;
};

/** Runs the program to its end and returns what it wrote to its output, and to its error output
    unless streams leaves out juce::ChildProcess::wantStdErr. The program and whatever it starts form
    a process group of their own, killed at the hang guard, so that a test sees a hang once instead
    of waiting for ever. */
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

    // Reading ends only when every member of the group has closed the pipe, so another thread keeps
    // the guard. The program is collected only after that thread has ended: its process id, which
    // names the group, cannot have been reused when the guard signals it.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds (hangGuardMs);
    std::promise<void> programEnded;
    std::atomic<bool> killed { false };
    std::thread guard (
        [pid, &killed, giveUpAt, ended = programEnded.get_future()]
        {
            if (ended.wait_until (giveUpAt) != std::future_status::ready)
                killed = ::kill (-pid, SIGKILL) == 0;
        });

    juce::MemoryOutputStream output;
    char buffer[4096];

    for (;;)
    {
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
    while (::waitid (P_PID, static_cast<id_t> (pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR)
    {
    }

    programEnded.set_value();
    guard.join();

    int status = 0;
    while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
    {
    }

    run.ended = ! killed;

    if (WIFEXITED (status))
        run.exitCode = static_cast<juce::uint32> (WEXITSTATUS (status));
    else if (WIFSIGNALED (status))
        run.exitCode = static_cast<juce::uint32> (128 + WTERMSIG (status));

    return run;
}
} // namespace test_support
