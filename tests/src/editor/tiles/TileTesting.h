#pragma once

#include "Processor.h"
#include "editor/Editor.h"
#include "support/EditorLookAndFeelFixture.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"

#include <memory>
#include <vector>

namespace tile_testing
{
/** A parameter of the processor by its ID. */
inline juce::RangedAudioParameter& parameter (Processor& processor, const juce::String& id)
{
    for (auto* p : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::RangedAudioParameter*> (p);
            withId != nullptr && withId->paramID == id)
            return *withId;

    throw std::runtime_error ("no parameter " + id.toStdString());
}

/** Sets a parameter to a plain value, as a host would. */
inline void setPlain (Processor& processor, const juce::String& id, float value)
{
    auto& p = parameter (processor, id);
    p.setValueNotifyingHost (p.convertTo0to1 (value));
}

inline float getPlain (Processor& processor, const juce::String& id)
{
    auto& p = parameter (processor, id);
    return p.convertFrom0to1 (p.getValue());
}

/** Base of the tile tests: a real processor and the editor on it, under the editor's look. */
class EditorFixture : public test_support::EditorLookAndFeelFixture
{
protected:
    void TearDown() override { closeEditor(); }

    Editor& openEditor()
    {
        editor = std::make_unique<Editor> (processor, juce::ValueTree ("EDITOR"));
        return *editor;
    }

    void closeEditor()
    {
        if (editor == nullptr)
            return;

        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    void set (const juce::String& id, float value) { setPlain (processor, id, value); }
    float get (const juce::String& id) { return getPlain (processor, id); }

    Processor processor;
    std::unique_ptr<Editor> editor;
};

/** Records the parameter changes and gestures of a processor, in order. */
class ParameterRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    struct Event
    {
        juce::String id;
        enum Kind
        {
            begin,
            value,
            end
        } kind;
        float plainValue = 0.0f;
    };

    explicit ParameterRecorder (Processor& processorToWatch) : processor (processorToWatch)
    {
        for (auto* p : processor.getParameters())
            p->addListener (this);
    }

    ~ParameterRecorder() override
    {
        for (auto* p : processor.getParameters())
            p->removeListener (this);
    }

    std::vector<Event> events;

private:
    juce::RangedAudioParameter& at (int index)
    {
        return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
    }

    void parameterValueChanged (int index, float newValue) override
    {
        auto& p = at (index);
        events.push_back ({ p.paramID, Event::value, p.convertFrom0to1 (newValue) });
    }

    void parameterGestureChanged (int index, bool starting) override
    {
        events.push_back ({ at (index).paramID, starting ? Event::begin : Event::end });
    }

    Processor& processor;
};

} // namespace tile_testing

namespace tile_testing
{
/** Clicks a button as the user would, through its click handling. */
inline void clickButton (juce::Button& button)
{
    button.triggerClick();
    test_support::dispatchPendingMessages();
}

/** An event at the component's centre, for calling mouse handlers directly. */
inline juce::MouseEvent mouseEventOn (juce::Component& component, int numberOfClicks = 1)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    return test_support::mouseEventOn (component, centre, centre, false, {}, numberOfClicks);
}

/** True when some pixel of the image is within the tolerance of the colour. */
inline bool containsColour (const juce::Image& image, juce::Colour colour, int tolerance = 3)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            if (std::abs (c.getRed() - colour.getRed()) <= tolerance &&
                std::abs (c.getGreen() - colour.getGreen()) <= tolerance &&
                std::abs (c.getBlue() - colour.getBlue()) <= tolerance &&
                std::abs (c.getAlpha() - colour.getAlpha()) <= tolerance)
                return true;
        }

    return false;
}
} // namespace tile_testing
