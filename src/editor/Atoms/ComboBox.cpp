/*
 * Implements a combo box whose selection lives in a juce::Value. The setters write that Value, and
 * the listener repaints on any change to it, including changes made through an owner that refers
 * the Value to its own. Every read goes through getSelectedIndex, which treats anything other than
 * an in-range integer as no selection. A click opens a PopupMenu whose rows select their own index
 * and then call onChange. Painting and getIdealWidth both use the text builder, so a custom
 * builder changes both the look and the measured width.
 */
#include "editor/Atoms/ComboBox.h"

#include "brelix-ui/animation/MouseOver.h"
#include "editor/Atoms/ComboBoxDefaults.h"
#include "editor/Atoms/PopupMenu.h"
#include "editor/Palette.h"
#include "editor/TextStyles.h"

#include <BinaryData.h>

#include <algorithm>
#include <cmath>

namespace Atoms
{
namespace
{
// An index into the TextStyles table; ComboBoxDefaults uses the same index 5.
constexpr int comboBoxTextStyle = 5;
/** Room for the arrow at the right end. */
constexpr int arrowWidth = 20;
} // namespace

ComboBox::ComboBox()
    : font (TextStyles::get()[comboBoxTextStyle]),
      arrow (BinaryData::keyboard_arrow_down_svg, Palette::darkGrey),
      arrowUnderMouse (BinaryData::keyboard_arrow_down_svg, Palette::iconGrey),
      textBuilder (ComboBoxDefaults::buildText)
{
    // The box listens to its own Value so that a change from any side repaints it; the destructor
    // removes the listener.
    selection.addListener (this);
    setRepaintsOnMouseActivity (true);
}

ComboBox::~ComboBox()
{
    selection.removeListener (this);
}

void ComboBox::setPlaceholderText (const juce::String& text)
{
    placeholder = text;
    repaint();
}

void ComboBox::addItem (const juce::String& text)
{
    items.push_back (text);
}

void ComboBox::setSelectedIndex (std::optional<size_t> index)
{
    // An index outside the items stores void, so with 3 items, index 3 clears the selection
    // instead of keeping the old one.
    if (index.has_value() && *index < items.size())
        selection = (int)*index;
    else
        selection = juce::var();

    repaint();
}

std::optional<size_t> ComboBox::getSelectedIndex() const
{
    const auto value = selection.getValue();

    // A double or a string counts as no selection, even when it holds a whole number.
    if (! (value.isInt() || value.isInt64()))
        return std::nullopt;

    const auto index = (juce::int64)value;

    // The check runs against the current item count, so an index stored before its item was added
    // is only honoured once that item exists.
    if (index < 0 || (juce::uint64)index >= items.size())
        return std::nullopt;

    return (size_t)index;
}

void ComboBox::setTextBuilder (TextBuilder builder)
{
    // An empty function is swapped for the default builder, so paint and getIdealWidth never call
    // an empty std::function.
    textBuilder = builder ? std::move (builder) : TextBuilder (ComboBoxDefaults::buildText);
    repaint();
}

int ComboBox::getIdealWidth() const
{
    // Widths are measured on the builder's output with the mouse-over flag off.
    const auto widthOf = [this] (const juce::String& text, bool isItem)
    { return (int)std::ceil (font.getStringWidthFloat (textBuilder (text, isItem, false).getText())); };

    const auto selected = getSelectedIndex();
    auto widest = widthOf (placeholder, false);

    for (size_t i = 0; i < items.size(); ++i)
        widest = std::max (widest, widthOf (items[i], selected == i));

    // Example: a widest text measuring 57.2 px rounds up to 58, and adding 20 for the arrow gives
    // 78.
    return widest + arrowWidth;
}

void ComboBox::mouseUp (const juce::MouseEvent&)
{
    const auto selected = getSelectedIndex();
    std::vector<PopupMenu::Item> menuItems;
    menuItems.reserve (items.size());

    for (size_t i = 0; i < items.size(); ++i)
    {
        // Each row carries its text, a function that selects index i, indent 0, a tick on the
        // current choice, and the enabled flag. onChange fires only for picks from the menu, never
        // for setSelectedIndex calls made in code.
        menuItems.push_back ({ items[i],
                               [this, i]
                               {
                                   setSelectedIndex (i);
                                   if (onChange)
                                       onChange();
                               },
                               0, selected == i, true });
    }

    // The menu owns itself, so the returned pointer is not kept.
    PopupMenu::show (*this, menuItems);
}

void ComboBox::paint (juce::Graphics& g)
{
    // The arrow area is capped at the component's width, so a box narrower than 20 px gets a text
    // area of width 0 rather than a negative one.
    const auto arrowAreaWidth = std::min (getWidth(), arrowWidth);
    const juce::Rectangle<int> textArea (0, 0, getWidth() - arrowAreaWidth, getHeight());
    const juce::Rectangle<int> arrowArea (getWidth() - arrowAreaWidth, 0, arrowAreaWidth, getHeight());

    const auto selected = getSelectedIndex();
    const auto& text = selected.has_value() ? items[*selected] : placeholder;
    const auto mouseOver = brelix::isMouseOverComponent (*this);

    textBuilder (text, selected.has_value(), mouseOver).draw (g, textArea.toFloat());

    (mouseOver ? arrowUnderMouse : arrow)
        .draw (g, arrowArea.toFloat(),
               juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize);
}

void ComboBox::valueChanged (juce::Value&)
{
    repaint();
}
} // namespace Atoms
