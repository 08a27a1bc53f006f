#pragma once

#include "brelix-ui/layout/EditableComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** A drawable that paints a button's face through one of the EditableComboBox::LookAndFeelMethods
    of the button's look-and-feel, or through the default faces when the look-and-feel has none.

    As the image of a DrawableButton in ImageRaw style it is a child of the button, which never
    resizes it: it keeps itself at the button's size.
*/
class ButtonDrawableAdapter : public juce::Drawable
{
public:
    using Face = void (EditableComboBox::LookAndFeelMethods::*) (juce::Graphics&, juce::Button&);

    ButtonDrawableAdapter (juce::Button& buttonToDraw, Face faceToDraw);
    ~ButtonDrawableAdapter() override;

    std::unique_ptr<juce::Drawable> createCopy() const override;
    juce::Path getOutlineAsPath() const override;
    juce::Rectangle<float> getDrawableBounds() const override;

    void paint (juce::Graphics& g) override;
    void parentSizeChanged() override;
    void parentHierarchyChanged() override;

private:
    void followButtonSize();

    juce::Button& button;
    EditableComboBox::LookAndFeelMethods defaultFaces;
    Face face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonDrawableAdapter)
};
} // namespace brelix
