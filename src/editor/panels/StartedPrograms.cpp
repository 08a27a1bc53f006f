#include "editor/panels/StartedPrograms.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace
{
// A failing program is reported soon after it ends; a look costs one system call per child.
constexpr int pollIntervalMs = 100;
} // namespace

JUCE_IMPLEMENT_SINGLETON (StartedPrograms)

StartedPrograms::~StartedPrograms()
{
    stopTimer();
    collectEnded();
    clearSingletonInstance();
}

void StartedPrograms::start (const juce::StringArray& arguments, std::function<void()> onFailure)
{
    std::vector<std::string> strings;

    for (const auto& argument : arguments)
        strings.push_back (argument.toStdString());

    std::vector<char*> argv;

    for (auto& string : strings)
        argv.push_back (string.data());

    argv.push_back (nullptr);

    // What the program prints does not belong in the host's output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // glibc reports a program it cannot run here, having collected the child itself.
    pid_t pid = 0;
    const auto error = posix_spawnp (&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);

    if (error != 0)
    {
        if (onFailure)
            onFailure();

        return;
    }

    running.push_back ({ pid, std::move (onFailure) });

    if (! isTimerRunning())
        startTimer (pollIntervalMs);
}

void StartedPrograms::timerCallback()
{
    // A handler may start another program: it runs once the list is settled.
    for (const auto& onFailure : collectEnded())
        if (onFailure)
            onFailure();

    if (running.empty())
        stopTimer();
}

std::vector<std::function<void()>> StartedPrograms::collectEnded()
{
    std::vector<std::function<void()>> failed;

    std::erase_if (running,
                   [&failed] (Child& child)
                   {
                       int status = 0;
                       const auto result = ::waitpid (child.pid, &status, WNOHANG);

                       if (result == 0)
                           return false;

                       // A child the host collected itself (it ignores SIGCHLD, say) ended unseen:
                       // nothing is known about how.
                       if (result == child.pid && ! (WIFEXITED (status) && WEXITSTATUS (status) == 0))
                           failed.push_back (std::move (child.onFailure));

                       return true;
                   });

    return failed;
}
