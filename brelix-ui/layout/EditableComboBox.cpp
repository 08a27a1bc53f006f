/*
 * Implements the combo box whose drop-down list is an EditablePopupMenu. showPopup only posts a
 * ShowPopupMessage, and its callback reaches openPopup through a SafePointer, so a box deleted in
 * the meantime opens nothing. openPopup builds the menu, places it as a desktop window directly
 * under the box and enters its modal state with popupFinished as the callback. popupFinished
 * deletes the menu and applies the result. The box owns the menu through popup, and a non-null
 * popup is what marks the list as open.
 */
#include "brelix-ui/layout/EditableComboBox.h"

#include "brelix-ui/layout/EditablePopupMenu.h"

namespace brelix
{
namespace
{
// Fills the ellipse inscribed in the button's whole local bounds; all three default faces are
// drawn this way.
void fillInscribedEllipse (juce::Graphics& g, juce::Button& button, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (button.getLocalBounds().toFloat());
}

const juce::Colour idleFace { 0xff808080 };
} // namespace

void EditableComboBox::LookAndFeelMethods::drawAddButton (juce::Graphics& g, juce::Button& button)
{
    fillInscribedEllipse (g, button, button.getToggleState() ? juce::Colour (0xff0000ff) : idleFace);
}

void EditableComboBox::LookAndFeelMethods::drawDeleteButton (juce::Graphics& g, juce::Button& button)
{
    fillInscribedEllipse (g, button, button.getToggleState() ? juce::Colour (0xffff0000) : idleFace);
}

void EditableComboBox::LookAndFeelMethods::drawItemDeleteButton (juce::Graphics& g, juce::Button& button)
{
    fillInscribedEllipse (g, button, juce::Colour (0xffff0000));
}

//==============================================================================
void EditableComboBox::ShowPopupMessage::messageCallback()
{
    if (auto* box = comboBox.getComponent())
        box->openPopup();
}

EditableComboBox::EditableComboBox (const juce::String& name) : juce::ComboBox (name) {}

EditableComboBox::~EditableComboBox() = default;

void EditableComboBox::showPopup()
{
    // An open popup makes the request a no-op; openPopup checks again because several posted
    // messages can be pending at once.
    if (popup != nullptr)
        return;

    (new ShowPopupMessage (*this))->post();
}

void EditableComboBox::openPopup()
{
    // Two requests can be on their way at once (an accessibility press calls showPopup directly): a
    // second menu would replace the first while it is modal, whose callback then closes the new one.
    if (popup != nullptr)
        return;

    listeners.call ([this] (Listener& listener) { listener.comboBoxPopupAboutToShow (*this); });

    popup = std::make_unique<EditablePopupMenu> (*this, listeners);
    auto& menu = *popup;
    auto& lookAndFeel = getLookAndFeel();

    menu.setWantsKeyboardFocus (false);
    menu.setMouseClickGrabsKeyboardFocus (false);
    menu.setAlwaysOnTop (true);
    menu.setLookAndFeel (&lookAndFeel);
    menu.setOpaque (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId).isOpaque());

    // 5: the list's top and bottom margins in the menu.
    const auto height = popupHeight < 0 ? getNumItems() * menu.getItemHeight() + menu.getButtonHeight() + 5
                                        : popupHeight - getHeight();
    const auto screenPosition = getScreenPosition();
    // A negative height, such as a popupHeight smaller than the box itself, is clamped to zero.
    // Example: popupHeight 200 with a box 24 high gives a menu 176 high whose top is the box's
    // bottom edge.
    menu.setBounds (screenPosition.x, screenPosition.y + getHeight(), getWidth(), juce::jmax (0, height));

    menu.addToDesktop (lookAndFeel.getMenuWindowFlags() | juce::ComponentPeer::windowIsTemporary);
    menu.setVisible (true);
    // forComponent hands popupFinished a box pointer that becomes null if the box is deleted
    // before the menu ends, which popupFinished checks first.
    menu.enterModalState (false, juce::ModalCallbackFunction::forComponent (popupFinished, this), false);
    menu.toFront (false);
    menu.toFront (true);
}

void EditableComboBox::popupFinished (int result, EditableComboBox* comboBox)
{
    if (comboBox == nullptr)
        return;

    // Deleting the menu here clears popup, so a later showPopup can open a new list.
    comboBox->popup.reset();
    comboBox->hidePopup();

    // A result of -1 (escape, a click outside, deleting the selected item) leaves the selection
    // alone; any other result is an item index, mapped to its id.
    if (result >= 0)
        comboBox->setSelectedId (comboBox->getItemId (result), juce::sendNotificationAsync);
}
} // namespace brelix
