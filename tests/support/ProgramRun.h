#pragma once

#include "support/MessageLoop.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace test_support
{
struct ProgramRun
{
    bool started = false;
    /** False when the program was still running at the hang guard and was killed. */
    bool ended = false;
    juce::uint32 exitCode = 0;
    juce::String output;
};

/** Runs the program to its end and returns what it wrote to the given streams. One that hangs is
    killed at the hang guard, so that a test sees the hang once instead of waiting for ever. */
inline ProgramRun runProgram (const juce::StringArray& commandLine,
                              int streams = juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr)
{
    ProgramRun run;
    juce::ChildProcess process;
    run.started = process.start (commandLine, streams);

    if (! run.started)
        return run;

    // Reading ends only when the program closes its output, so another thread keeps the guard.
    // Joined before the program is collected: it never signals a process id that was reused.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds (hangGuardMs);
    std::promise<void> outputRead;
    std::atomic<bool> killed { false };
    std::thread guard (
        [&process, &killed, giveUpAt, read = outputRead.get_future()]
        {
            if (read.wait_until (giveUpAt) != std::future_status::ready)
                killed = process.kill();
        });

    run.output = process.readAllProcessOutput();
    outputRead.set_value();
    guard.join();

    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds> (giveUpAt - std::chrono::steady_clock::now());
    run.ended = ! killed && process.waitForProcessToFinish (std::max (0, static_cast<int> (left.count())));

    if (run.ended)
        run.exitCode = process.getExitCode();
    else
        process.kill();

    return run;
}
} // namespace test_support
