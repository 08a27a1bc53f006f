#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace brelix
{
/** Runs a function on the message thread after triggerAsyncUpdate(), which any thread may call.
    Triggers that arrive before the call coalesce into one call; destruction cancels a pending one. */
class AsyncCallback : public juce::AsyncUpdater
{
public:
    explicit AsyncCallback (std::function<void()> callbackToUse);
    ~AsyncCallback() override;

    void handleAsyncUpdate() override;

private:
    std::function<void()> callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AsyncCallback)
};
} // namespace brelix
