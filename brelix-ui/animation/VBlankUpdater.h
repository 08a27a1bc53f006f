#pragma once

#include "brelix-ui/animation/Animation.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace brelix::animation
{
/** Advances animations on the vertical blanks of one component's window, at the time of
    juce::Time::getMillisecondCounterHiRes().

    It holds its animations weakly: an animation runs while its owner keeps it, and one whose owner
    let go is dropped without further calls, even from inside one of its own callbacks. It listens
    to vertical blanks only while an animation runs. A component that is not on screen gets no
    vertical blanks, so nothing advances there. Message thread only. */
class VBlankUpdater : private juce::AsyncUpdater
{
public:
    /** The component must outlive the updater. */
    explicit VBlankUpdater (juce::Component& component);
    ~VBlankUpdater() override;

    /** Starts the animation; its time origin is the next update. */
    void addAnimation (const std::shared_ptr<Animation>& animation);

    /** Advances every animation to the clock's current time, as each vertical blank does. */
    void update();

    /** Whether the updater listens to vertical blanks now. */
    bool isAttached() const { return attachment != nullptr; }

    /** Replaces the clock of every updater while set (an empty function restores the system clock).
        For tests; message thread only. */
    static void setClockForTesting (std::function<double()> clock);

    /** Calls update() on every updater that exists, in place of the vertical blanks that a test
        without a display never gets. */
    static void updateAllForTesting();

private:
    void handleAsyncUpdate() override;

    juce::Component& component;
    std::vector<std::weak_ptr<Animation>> animations;
    std::unique_ptr<juce::VBlankAttachment> attachment;
    bool updating = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VBlankUpdater)
};
} // namespace brelix::animation
