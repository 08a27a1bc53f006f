#include "editor/panels/StartedPrograms.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace
{
// A failing program is reported soon after it ends; a look costs one system call per child.
constexpr int pollIntervalMs = 100;

/** How a program is started: standard input and output from and to /dev/null, no other descriptor,
    in a session of its own, with every signal at its default and none blocked. */
struct SpawnSettings
{
    SpawnSettings()
    {
        hasActions = posix_spawn_file_actions_init (&actions) == 0;
        hasAttributes = posix_spawnattr_init (&attributes) == 0;

        if (! (hasActions && hasAttributes))
            return;

        sigset_t noSignals, allSignals;
        sigemptyset (&noSignals);
        sigfillset (&allSignals);

        valid = posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
                posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
                posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
                posix_spawn_file_actions_addclosefrom_np (&actions, STDERR_FILENO + 1) == 0 &&
                posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF |
                                                           POSIX_SPAWN_SETSIGMASK) == 0 &&
                posix_spawnattr_setsigdefault (&attributes, &allSignals) == 0 &&
                posix_spawnattr_setsigmask (&attributes, &noSignals) == 0;
    }

    ~SpawnSettings()
    {
        if (hasActions)
            posix_spawn_file_actions_destroy (&actions);

        if (hasAttributes)
            posix_spawnattr_destroy (&attributes);
    }

    SpawnSettings (const SpawnSettings&) = delete;
    SpawnSettings& operator= (const SpawnSettings&) = delete;

    bool isValid() const { return valid; }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    bool hasActions = false, hasAttributes = false, valid = false;
};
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

    // A viewer or browser may outlive the host: it takes none of the host's descriptors, input,
    // signal handling or session with it, and nothing sent to the host's process group reaches it.
    // What it prints does not belong in the host's output.
    const SpawnSettings settings;

    // glibc reports a program it cannot run here, having collected the child itself.
    pid_t pid = 0;

    if (! settings.isValid() ||
        posix_spawnp (&pid, argv[0], &settings.actions, &settings.attributes, argv.data(), environ) != 0)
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
    ++numLooks;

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
