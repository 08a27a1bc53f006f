#include "brelix-ui/animation/VBlankUpdater.h"

#include <algorithm>

namespace brelix::animation
{
namespace
{
std::function<double()>& clockOverride()
{
    static std::function<double()> clock;
    return clock;
}

double now()
{
    if (const auto& clock = clockOverride())
        return clock();

    return juce::Time::getMillisecondCounterHiRes();
}

// Every live updater, so that tests can stand in for the vertical blanks.
std::vector<VBlankUpdater*>& allUpdaters()
{
    static std::vector<VBlankUpdater*> updaters;
    return updaters;
}
} // namespace

VBlankUpdater::VBlankUpdater (juce::Component& componentToFollow) : component (componentToFollow)
{
    allUpdaters().push_back (this);
}

VBlankUpdater::~VBlankUpdater()
{
    cancelPendingUpdate();
    auto& updaters = allUpdaters();
    updaters.erase (std::remove (updaters.begin(), updaters.end(), this), updaters.end());
}

void VBlankUpdater::addAnimation (const std::shared_ptr<Animation>& animation)
{
    animations.push_back (animation);

    if (attachment == nullptr)
        attachment = std::make_unique<juce::VBlankAttachment> (&component, [this] { update(); });
}

void VBlankUpdater::update()
{
    // A callback that runs the message loop could land here again and erase entries under the outer
    // loop; the outer pass finishes the frame instead.
    if (updating)
        return;

    const juce::ScopedValueSetter<bool> scope (updating, true);
    const auto time = now();

    // By index: callbacks may append animations, which then start at this same time.
    for (size_t i = 0; i < animations.size(); ++i)
    {
        // A strong reference keeps the animation alive while its callbacks run, even when one of
        // them releases the owner's pointer; the weak entry's count then tells it was cancelled.
        if (const auto animation = animations[i].lock())
        {
            if (animation->update (time) && animations[i].use_count() > 1)
                animation->complete();
        }
    }

    animations.erase (std::remove_if (animations.begin(), animations.end(),
                                      [] (const std::weak_ptr<Animation>& entry)
                                      {
                                          const auto animation = entry.lock();
                                          return animation == nullptr || animation->isFinished();
                                      }),
                      animations.end());

    // The attachment may be calling us now, so it goes later.
    if (animations.empty() && attachment != nullptr)
        triggerAsyncUpdate();
}

void VBlankUpdater::handleAsyncUpdate()
{
    if (animations.empty())
        attachment.reset();
}

void VBlankUpdater::setClockForTesting (std::function<double()> clock)
{
    clockOverride() = std::move (clock);
}

void VBlankUpdater::updateAllForTesting()
{
    // A copy: an update may create or destroy updaters (a callback deleting a component).
    const auto updaters = allUpdaters();

    for (auto* updater : updaters)
    {
        const auto& live = allUpdaters();

        if (std::find (live.begin(), live.end(), updater) != live.end())
            updater->update();
    }
}
} // namespace brelix::animation
