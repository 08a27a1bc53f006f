/*
 * Draws a button's face as a drawable child of that button: paint calls the chosen face method on
 * the look-and-feel, and the size hooks keep the drawable matching the button.
 */
#include "brelix-ui/layout/ButtonDrawableAdapter.h"

namespace brelix
{
ButtonDrawableAdapter::ButtonDrawableAdapter (juce::Button& buttonToDraw, Face faceToDraw)
    : button (buttonToDraw), face (faceToDraw)
{
    // Clicks pass through to the button underneath.
    setInterceptsMouseClicks (false, false);
}

ButtonDrawableAdapter::~ButtonDrawableAdapter() = default;

std::unique_ptr<juce::Drawable> ButtonDrawableAdapter::createCopy() const
{
    return std::make_unique<ButtonDrawableAdapter> (button, face);
}

juce::Path ButtonDrawableAdapter::getOutlineAsPath() const
{
    return {};
}

juce::Rectangle<float> ButtonDrawableAdapter::getDrawableBounds() const
{
    auto area = button.getLocalBounds().toFloat();
    // A button with no area still reports a 1 by 1 box, so the bounds are never empty.
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        area = { 0.0f, 0.0f, 1.0f, 1.0f };

    return area.transformedBy (getTransform());
}

void ButtonDrawableAdapter::paint (juce::Graphics& g)
{
    if (auto* faces = dynamic_cast<EditableComboBox::LookAndFeelMethods*> (&button.getLookAndFeel()))
        (faces->*face) (g, button);
    else
        (defaultFaces.*face) (g, button);
}

void ButtonDrawableAdapter::parentSizeChanged()
{
    followButtonSize();
}

void ButtonDrawableAdapter::parentHierarchyChanged()
{
    juce::Drawable::parentHierarchyChanged();
    followButtonSize();
}

void ButtonDrawableAdapter::followButtonSize()
{
    setBounds (button.getLocalBounds());
}
} // namespace brelix
