#pragma once

#include "brelix-ui/drawing/Icon.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace Atoms
{
/** A text with a down-arrow that opens an Atoms::PopupMenu of its items. The chosen index lives in
    a juce::Value that owners may refer to their own. Message thread only. */
class ComboBox : public juce::Component, private juce::Value::Listener
{
public:
    /** Builds what the box shows for a text: the chosen item's (isItem) or the placeholder. */
    using TextBuilder =
        std::function<juce::AttributedString (const juce::String& text, bool isItem, bool isMouseOver)>;

    ComboBox();
    ~ComboBox() override;

    /** Called after the user picked an item from the menu. */
    std::function<void()> onChange;

    /** The selected index as an int, or void for none. */
    juce::Value selection;

    /** Shown while nothing is selected. */
    void setPlaceholderText (const juce::String& text);
    void addItem (const juce::String& text);

    /** Selects the index when it names an item, else clears the selection. */
    void setSelectedIndex (std::optional<size_t> index);
    /** The selection when it holds an integer naming an item; none for anything else. */
    std::optional<size_t> getSelectedIndex() const;

    /** An empty function restores ComboBoxDefaults' builder. */
    void setTextBuilder (TextBuilder builder);

    /** The width that shows the widest of the placeholder and the items without cutting, plus
        room for the arrow. */
    int getIdealWidth() const;

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    void valueChanged (juce::Value& value) override;

    juce::Font font;
    brelix::Icon arrow;
    brelix::Icon arrowUnderMouse;
    juce::String placeholder;
    std::vector<juce::String> items;
    TextBuilder textBuilder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBox)
};
} // namespace Atoms
