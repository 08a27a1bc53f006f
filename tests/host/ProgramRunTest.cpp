// Programs run under the hang guard, as the tool and guide tests run them.

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace
{
using test_support::ProgramRun;
using test_support::runProgram;

/** Whether the process runs: neither gone nor a zombie that nobody collected. */
bool isRunning (int pid)
{
    std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
    std::string line;

    if (! std::getline (stat, line))
        return false;

    // The state follows the name in parentheses, which may itself hold any character.
    const auto nameEnd = line.rfind (") ");
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] != 'Z' &&
           line[nameEnd + 2] != 'X';
}

TEST (ProgramRun, ReportsTheExitStatusOrTheSignalThatEndedTheProgram)
{
    const struct
    {
        const char* script;
        juce::uint32 exitCode;
        const char* output;
    } cases[] {
        { "echo out; echo err >&2", 0, "out\nerr\n" },
        { "echo out; exit 3", 3, "out\n" },
        { "echo out; kill -TERM $$", 128 + SIGTERM, "out\n" },
        { "kill -KILL $$", 128 + SIGKILL, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.script);
        const auto run = runProgram ({ "sh", "-c", c.script });
        ASSERT_TRUE (run.started);
        EXPECT_TRUE (run.ended);
        EXPECT_EQ (run.exitCode, c.exitCode);
        EXPECT_EQ (run.output, c.output);
    }

    EXPECT_FALSE (runProgram ({ "/nonexistent/program" }).started);
}

TEST (ProgramRun, AStatusLostToAnIgnoredSigchldNeverReadsAsSuccess)
{
    // Ignoring SIGCHLD, which whoever starts the tests may pass on, has the system collect every
    // child at once: a crash leaves no status behind.
    struct sigaction ignore = {};
    struct sigaction before = {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ (::sigaction (SIGCHLD, &ignore, &before), 0);
    const auto run = runProgram ({ "sh", "-c", "kill -KILL $$" });
    ::sigaction (SIGCHLD, &before, nullptr);

    EXPECT_TRUE (run.ended);
    EXPECT_EQ (run.exitCode, ProgramRun::unknownExit);
}

TEST (ProgramRun, WhatTheProgramLeftRunningEndsWithIt)
{
    const auto run = runProgram ({ "sh", "-c", "sleep 600 >/dev/null 2>&1 & echo $!" });
    ASSERT_TRUE (run.ended);
    ASSERT_EQ (run.exitCode, 0u);
    const auto pid = run.output.trim().getIntValue();
    ASSERT_GT (pid, 0) << run.output;

    // Killed, it ends once it is scheduled again.
    const auto giveUpAt =
        std::chrono::steady_clock::now() + std::chrono::milliseconds (test_support::hangGuardMs);
    while (isRunning (pid) && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    EXPECT_FALSE (isRunning (pid)) << "sleep " << pid << " still runs";

    if (isRunning (pid))
        ::kill (pid, SIGKILL);
}
} // namespace
