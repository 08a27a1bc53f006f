#pragma once

#include <juce_events/juce_events.h>

#include <memory>

namespace brelix
{
/** A message that owns an object and deletes it once the message thread has delivered it, for
    objects that must go away from inside their own callbacks. Post it with post(). */
template <typename T>
class AsyncDeleter : public juce::Message
{
public:
    explicit AsyncDeleter (std::unique_ptr<T> objectToDelete) : object (std::move (objectToDelete)) {}

    void messageCallback() override {}

private:
    std::unique_ptr<T> object;
};
} // namespace brelix
