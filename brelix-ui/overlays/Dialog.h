#pragma once

#include "brelix-ui/overlays/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace brelix
{
/** A panel with a title, a message and a row of buttons; each button's component ID is the value,
    in decimal, that the dialog returns when it is clicked. Under the toolkit's look-and-feel the
    title comes with the icon of the dialog's kind (0, 1, 2 and 4 have one); under any other the
    title area stays empty. The dialog sets its own height to what its contents need.
*/
class Dialog : public Panel, public juce::Button::Listener
{
public:
    /** A kind without icon. */
    static constexpr int noIcon = -1;

    Dialog (juce::Component* target, juce::AttributedString title, juce::AttributedString message,
            int kind = noIcon);
    ~Dialog() override;

    /** Adds a button returning the value; buttons are laid out in the order they were added. */
    juce::TextButton& addButton (const juce::String& text, int value);
    int getNumButtons() const noexcept { return (int)buttons.size(); }
    juce::TextButton* getButton (int index) const;

    /** A component shown just above the buttons, keeping its size. */
    void setExtraComponent (std::unique_ptr<juce::Component> component);

    /** The smallest value among the buttons; -1 without buttons. */
    int getDefaultButtonValue() const;

    /** Where the last layout put the message (its height is the message's). */
    juce::Rectangle<int> getTextArea() const noexcept { return textArea; }

    virtual const juce::TextLayout& getTextLayout() const;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void parentHierarchyChanged() override;
    void buttonClicked (juce::Button* button) override;

private:
    juce::TextButton* findDefaultButton() const;
    float layoutTitle (int contentWidth);

    juce::AttributedString title;
    juce::AttributedString message;
    juce::TextLayout messageLayout;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    juce::Rectangle<int> textArea;
    int kind;
    std::unique_ptr<juce::Component> extraComponent;
    float titleHeight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dialog)
};
} // namespace brelix
