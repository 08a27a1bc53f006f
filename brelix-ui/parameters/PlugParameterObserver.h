#pragma once

#include "brelix-ui/parameters/ScaleDescription.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace brelix
{
/** Mirrors one processor parameter for the user interface: caches the plain value the interface set,
    forwards it to a bound host parameter while a change gesture is open, and tells its listeners
    about changes on the message thread. A polling thread may take over triggering the notifications
    (see PlugParameterChangeAndNotifyThread).

    setValue and the gestures run on the message thread; getValue and the facade may be used from
    host threads.
*/
class PlugParameterObserver : public juce::ReferenceCountedObject, public juce::AsyncUpdater
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<PlugParameterObserver>;

    struct Listener
    {
        virtual ~Listener() = default;
        /** Called on the message thread. */
        virtual void observedParameterChanged (PlugParameterObserver& observer) = 0;
    };

    class HostParameter;

    /** The source, when given, is read while no value is cached and must outlive the observer. */
    PlugParameterObserver (juce::String name, juce::AudioProcessorParameter* source, float defaultValue,
                           ScaleDescription scale);
    ~PlugParameterObserver() override;

    /** Caches v unless it lies in the same thousandth as the cached value; notifies, and sends it
        normalised to the bound target while a gesture is open. */
    void setValue (float v);

    /** The cached value, or the source's value while none is cached (0 without a source). */
    float getValue() const;

    /** Makes the target receive the values set from now on while a gesture is open; the target must
        outlive the binding. */
    void bindTo (juce::AudioProcessorParameter& target);
    void unbind();

    void beginChangeGesture();
    void endChangeGesture();

    bool isInGesture() const noexcept { return inGesture.load(); }
    bool isBound() const noexcept { return target.load() != nullptr; }
    float getDefaultValue() const noexcept { return defaultValue; }
    const juce::String& getName() const noexcept { return name; }
    ScaleDescription getScale() const { return scale; }

    bool isObservedByThread() const noexcept { return observedByThread.load(); }
    void setObservedByThread (bool isObserved) noexcept { observedByThread.store (isObserved); }
    void clearObservedByThread() noexcept { setObservedByThread (false); }

    /** The number a text reads as. */
    float getValueForText (const juce::String& text) const;
    juce::String getLabel() const { return {}; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    friend class HostParameter;

    /** Caches and notifies, but tells no host; false when v lies in the cached value's thousandth. */
    bool storeValue (float v);
    void handleAsyncUpdate() override;

    juce::ListenerList<Listener> listeners;
    const juce::String name;
    juce::AudioProcessorParameter* const source;
    const float defaultValue;
    // Written on the message thread, read by host threads and the polling thread.
    std::atomic<float> value;
    const ScaleDescription scale;
    std::atomic<bool> inGesture { false };
    std::atomic<bool> hasValue { false };
    std::atomic<bool> observedByThread { false };
    std::atomic<juce::AudioProcessorParameter*> target { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlugParameterObserver)
};

/** Presents an observer to a host in normalised form through the observer's scale. Host writes
    during the observer's own gesture are ignored: they are the echo of what the observer sent. */
class PlugParameterObserver::HostParameter : public juce::AudioProcessorParameter
{
public:
    explicit HostParameter (PlugParameterObserver::Ptr observerToPresent);

    float getValue() const override;
    void setValue (float normalised) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumLength) const override;
    juce::String getLabel() const override { return {}; }
    float getValueForText (const juce::String& text) const override;

    bool isBound() const noexcept { return observer->isBound(); }
    PlugParameterObserver& getObserver() const noexcept { return *observer; }

private:
    const PlugParameterObserver::Ptr observer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostParameter)
};
} // namespace brelix
