#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brelix
{
class EditablePopupMenu;

/** A combo box whose drop-down list lets the user add new items and delete existing ones.

    Its popup is an EditablePopupMenu, a desktop window directly below the box. Items whose indices
    are fixed cannot be deleted. Message thread only.
*/
class EditableComboBox : public juce::ComboBox
{
public:
    enum ColourIds
    {
        /** The text of a deletable item under the mouse in delete mode. */
        itemDeleteHighlightColourId = 0xfedcba0
    };

    /** Receives the popup's events. */
    struct Listener
    {
        virtual ~Listener() = default;

        /** Before the popup is built. */
        virtual void comboBoxPopupAboutToShow (EditableComboBox&) {}

        /** After the item with this text was added. */
        virtual void comboBoxItemAdded (EditableComboBox&, const juce::String& /*text*/) {}

        /** After the item at the index was removed and the others renumbered. */
        virtual void comboBoxItemDeleted (EditableComboBox&, int /*index*/) {}
    };

    /** Faces of the popup's buttons; a look-and-feel that also derives from this replaces them. The
        defaults fill the ellipse inscribed in the button. */
    struct LookAndFeelMethods
    {
        /** Blue while adding, else grey. */
        virtual void drawAddButton (juce::Graphics& g, juce::Button& button);

        /** Red while deleting, else grey. */
        virtual void drawDeleteButton (juce::Graphics& g, juce::Button& button);

        /** Always red. */
        virtual void drawItemDeleteButton (juce::Graphics& g, juce::Button& button);
    };

    /** Opens the popup of a box on a later turn of the message loop, unless the box is gone. */
    class ShowPopupMessage : public juce::CallbackMessage
    {
    public:
        explicit ShowPopupMessage (EditableComboBox& box) : comboBox (&box) {}
        void messageCallback() override;

    private:
        juce::Component::SafePointer<EditableComboBox> comboBox;
    };

    explicit EditableComboBox (const juce::String& name = {});
    ~EditableComboBox() override;

    /** Posts a ShowPopupMessage unless the popup is open. */
    void showPopup() override;

    /** Ends a popup: deletes it, clears the box's popup state and, for a result of 0 or more,
        selects the item at that index. */
    static void popupFinished (int result, EditableComboBox* comboBox);

    /** The height of box and popup together; a negative height fits the popup to its items. */
    void setPopupHeight (int newHeight) noexcept { popupHeight = newHeight; }
    int getPopupHeight() const noexcept { return popupHeight; }

    /** The indices of items that cannot be deleted. */
    void setFixedItemIndices (const juce::Array<int>& indices) { fixedItemIndices = indices; }
    const juce::Array<int>& getFixedItemIndices() const noexcept { return fixedItemIndices; }

    using juce::ComboBox::addListener;
    using juce::ComboBox::removeListener;
    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }
    juce::ListenerList<Listener>& getListeners() noexcept { return listeners; }

    /** The open popup, or null. */
    EditablePopupMenu* getPopup() const noexcept { return popup.get(); }

private:
    void openPopup();

    int popupHeight = -1;
    juce::Array<int> fixedItemIndices;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<EditablePopupMenu> popup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditableComboBox)
};
} // namespace brelix
