#pragma once

#include "brelix-ui/parameters/ValueConverter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace brelix
{
/** A host parameter of the toolkit's own: keeps its normalised value atomically, converts between
    normalised and plain values with a converter, can ignore a number of host writes, and tells its
    listeners about new values on the message thread.

    setValue may run on any thread; it only touches atomics and posts one message.
*/
class PlugParameter : public juce::AudioProcessorParameter, public juce::AsyncUpdater
{
public:
    /** Normalised (0..1) to plain value and back. */
    using Converter = ValueConverter<float, float>;

    struct ValueListener
    {
        virtual ~ValueListener() = default;
        /** Called on the message thread. */
        virtual void plugParameterChanged (PlugParameter& parameter, float normalisedValue,
                                           float plainValue) = 0;
    };

    /** numSteps 0 means continuous; tag is kept for the owner and handed back unchanged. The value
        starts at the default. */
    PlugParameter (std::unique_ptr<Converter> converter, juce::String name, juce::String label,
                   float defaultPlainValue, int numSteps = 0, int tag = 0);
    ~PlugParameter() override;

    float getValue() const override { return value.load(); }

    /** A host write: ignored while writes are to be ignored; otherwise stores the value clamped to
        0..1 and, when it differs, notifies asynchronously. */
    void setValue (float newValue) override;

    float getDefaultValue() const override;
    int getNumSteps() const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;
    juce::String getName (int maximumLength) const override;
    juce::String getLabel() const override { return label; }

    float getPlainValue() const;
    int getTag() const noexcept { return tag; }

    /** Makes the parameter ignore the next count - 1 host writes. */
    void setIgnoreCount (int count) noexcept { ignoreCount.store (count); }

    void addValueListener (ValueListener* listener) { valueListeners.add (listener); }
    void removeValueListener (ValueListener* listener) { valueListeners.remove (listener); }

private:
    void handleAsyncUpdate() override;
    float toPlain (float normalised, float startValue) const;

    const std::unique_ptr<Converter> converter;
    const juce::String name, label;
    const float defaultPlainValue;
    const int tag;
    const int numSteps;
    std::atomic<float> value { 0.0f };
    juce::ListenerList<ValueListener> valueListeners;
    std::atomic<int> changed { 0 };
    std::atomic<int> ignoreCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlugParameter)
};
} // namespace brelix
