/*
 * Links two float parameters through parameter listener callbacks that act only on the message
 * thread. A gesture that starts on either parameter decides which Side leads: the two Side records
 * swap when the follower starts. The link then opens a gesture on the follower. On each value
 * change of the leader, it moves the follower to the follower's reference plus the leader's change
 * since the leader's reference. References are taken when the link switches on, again when the
 * preset index changes during a gesture, or at the next gesture if they were cleared. The end of
 * the leader's gesture ends the follower's gesture.
 */
#include "values/AudioParameterFloatLink.h"

#include "brelix-ui/core/ApproximatelyEqual.h"

#include <limits>

namespace
{
bool isOnMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}
} // namespace

AudioParameterFloatLink::AudioParameterFloatLink (juce::AudioParameterFloat& first,
                                                  juce::AudioParameterFloat& second,
                                                  const juce::Value& linkEnabledValue,
                                                  const juce::Value& presetIndexValue)
    : leader{ &first, first.getParameterIndex(), std::nullopt }, follower{ &second,
                                                                           second.getParameterIndex(),
                                                                           std::nullopt },
      linkEnabled (linkEnabledValue),
      linkCallback (linkEnabled, [this] (const bool& on) { onLinkChanged (on); }),
      presetCallback (presetIndexValue, [this] (const int&) { clearReferences(); })
{
    leader.parameter->addListener (this);
    follower.parameter->addListener (this);
    // Queues one call of onLinkChanged with the link's current state, so a link that starts
    // switched on captures its references on the message thread.
    linkCallback.triggerAsyncCall();
}

AudioParameterFloatLink::~AudioParameterFloatLink()
{
    leader.parameter->removeListener (this);
    follower.parameter->removeListener (this);
}

void AudioParameterFloatLink::onLinkChanged (bool on)
{
    if (on)
    {
        captureReferences();
    }
    else
    {
        // Switching the link off during a gesture closes the follower's gesture before the
        // references are dropped.
        endFollowerGesture();
        clearReferences();
    }
}

void AudioParameterFloatLink::captureReferences()
{
    leader.reference = leader.parameter->get();
    follower.reference = follower.parameter->get();
}

void AudioParameterFloatLink::clearReferences()
{
    // A move inside the running gesture needs references; empty ones would make the follower jump.
    if (gestureActive)
    {
        captureReferences();
        return;
    }

    leader.reference.reset();
    follower.reference.reset();
}

void AudioParameterFloatLink::endFollowerGesture()
{
    if (! gestureActive)
        return;

    // Cleared first: the follower's own end comes back to this link.
    gestureActive = false;
    follower.parameter->endChangeGesture();
}

void AudioParameterFloatLink::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    // A start while a link gesture runs is ignored, and so is an end when none runs. This also
    // filters the follower's own beginChangeGesture when it comes back through this listener.
    if (! isOnMessageThread() || gestureIsStarting == gestureActive)
        return;

    if (! gestureIsStarting)
    {
        // Whatever the link did meanwhile, a follower gesture that began ends with the leader's.
        if (parameterIndex == leader.index)
            endFollowerGesture();

        return;
    }

    if (! static_cast<bool> (linkEnabled.getValue()))
        return;

    gestureActive = true;

    // Example: if the second parameter starts a gesture, the Sides swap so it leads. It keeps
    // leading until the other parameter starts a gesture.
    if (parameterIndex == follower.index)
        std::swap (leader, follower);

    if (! leader.reference.has_value() || ! follower.reference.has_value())
        captureReferences();

    follower.parameter->beginChangeGesture();
}

void AudioParameterFloatLink::parameterValueChanged (int parameterIndex, float)
{
    if (! isOnMessageThread() || ! static_cast<bool> (linkEnabled.getValue()) || ! gestureActive ||
        parameterIndex != leader.index)
        return;

    // Example: leader reference 2, follower reference 5 and leader now at 3.5 give a target of
    // 6.5.
    const auto target =
        leader.parameter->get() - leader.reference.value_or (0.0f) + follower.reference.value_or (0.0f);

    // Skips a write when the follower already sits at the target within float precision, so the
    // host gets no redundant change.
    if (approximatelyEqualWithin (follower.parameter->get(), target, std::numeric_limits<float>::min(),
                                  std::numeric_limits<float>::epsilon()))
        return;

    const auto& range = follower.parameter->getNormalisableRange();
    // snapToLegalValue clamps to the follower's range. Near an edge the follower stops there and
    // the distance is not kept.
    follower.parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (target)));
}
