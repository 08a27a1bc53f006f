#pragma once

#include "values/ValueChangedCallback.h"
#include "editor/spectrum/SpectralView.h"

#include <functional>
#include <optional>

/** The split-frequency handle: a thin line over the spectral view with a small handle at its foot,
    dragged along the logarithmic axis (Shift snaps to round values, Alt to whole octaves from where
    the drag started), reset by a double-click, and typed into through a value box that a
    double-click on it opens (it reads "640", "1.5k" or "2 kHz"; Return, Tab or a click elsewhere sets
    it, Escape does not, and text that is no number changes nothing). Everywhere else the view below
    keeps the mouse. */
class SpectralView::SplitFrequencySlider : public juce::Component
{
public:
    explicit SplitFrequencySlider (SpectralView& owner);
    ~SplitFrequencySlider() override;

    /** Called when hover or drag start or end; the view's axis labels follow them. */
    std::function<void()> onStateChange;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void resized() override;

    /** The 9 x 20 grip at the foot of the line. */
    juce::Rectangle<float> getHandleBounds() const;
    /** The split frequency as the value box shows it, e.g. "640Hz" or "1.2kHz". */
    juce::String getFrequencyText() const;
    /** Puts the value box beside the handle, on the side with more room. */
    void positionValueEditor();
    void updateMouseCursor (const juce::MouseEvent& event);
    /** The frequency a drag event asks for, snapped as its modifiers say. */
    float frequencyAtPosition (const juce::MouseEvent& event);

    /** Between a mouse down on the handle and the mouse up. */
    bool isDragging() const noexcept { return dragging; }
    juce::TextEditor& getValueEditor() noexcept { return valueEditor; }

private:
    void commitValueEditor();

    SpectralView& view;
    juce::AudioParameterFloat& splitFrequency;
    juce::ParameterAttachment attachment;
    juce::Value bypassValue;
    ValueChangedCallback<bool> bypassCallback;
    std::optional<int> dragStartX;
    juce::TextEditor valueEditor;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplitFrequencySlider)
};
