#pragma once

#include <juce_events/juce_events.h>

#include <sys/types.h>

#include <functional>
#include <vector>

/** The programs the editor starts (the document and web-page openers), each collected once it has
    ended. Ended children are looked for on the message thread, by process id: nothing there waits
    for a child, and the host's other children and its signal handling stay as they are. Deleted
    when JUCE shuts down; a program still running then is left to the host. */
class StartedPrograms final : private juce::Timer, public juce::DeletedAtShutdown
{
public:
    ~StartedPrograms() override;

    /** Starts the program named by the first argument, looked up on PATH, with the others as its
        arguments; no shell sees them. onFailure, if given, is called when the program cannot be
        started (at once) or ends with anything but success (later). */
    void start (const juce::StringArray& arguments, std::function<void()> onFailure);

    /** How many times it has looked for ended children, and whether it looks on: a child that had
        ended before a look is collected by it, and it looks while any child is uncollected. */
    int getNumLooks() const noexcept { return numLooks; }
    bool isLooking() const { return isTimerRunning(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (StartedPrograms)

private:
    struct Child
    {
        pid_t pid;
        std::function<void()> onFailure;
    };

    void timerCallback() override;

    /** Collects the children that have ended and returns the failure handlers of those that did not
        succeed. */
    std::vector<std::function<void()>> collectEnded();

    std::vector<Child> running;
    int numLooks = 0;
};
