#pragma once

#include "brelix-ui/layout/ButtonDrawableAdapter.h"
#include "brelix-ui/layout/EditableComboBox.h"
#include "brelix-ui/layout/Section.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** The drop-down list of an EditableComboBox: the items in a scrolling list above an "add" and a
    "delete" button. Adding shows a text editor as a new last row; delete mode shows a delete
    button in every row that may be deleted.

    The menu ends its modal state with the index of the chosen, added or still selected item, or
    -1; every change of the box's items is followed by the listeners' call and that ending.
    Message thread only.
*/
class EditablePopupMenu : public juce::Component,
                          public juce::Button::Listener,
                          public juce::TextEditor::Listener,
                          public juce::FocusChangeListener
{
public:
    enum Mode
    {
        normal = 0,
        adding = 1,
        deleting = 2
    };

    /** The command the menu posts to itself to close with -1 on a later turn of the loop. */
    static constexpr int closeCommandId = 0xf7a8c6b;

    /** One row of the list: the item's text and, in delete mode, its delete button. */
    class ItemComponent : public juce::Component, public juce::Button::Listener
    {
    public:
        /** The item's text, drawn as the combo box's popup draws it. */
        class ItemLabel : public juce::Component
        {
        public:
            ItemLabel (EditablePopupMenu& owner, int itemIndex, bool isDeletable);

            void mouseUp (const juce::MouseEvent& event) override;
            void paint (juce::Graphics& g) override;

        private:
            EditablePopupMenu& menu;
            int index;
            bool deletable;
        };

        ItemComponent (EditablePopupMenu& owner, int itemIndex, bool isDeletable);
        ~ItemComponent() override;

        void resized() override;
        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;
        void buttonClicked (juce::Button* button) override;

        /** Shows the delete button while the menu deletes and the row may be deleted. */
        void updateDeleteButton();

        ItemLabel& getLabel() noexcept { return label; }
        juce::DrawableButton& getDeleteButton() noexcept { return deleteButton; }
        bool isDeletable() const noexcept { return deletable; }

    private:
        EditablePopupMenu& menu;
        int index;
        bool deletable;
        ItemLabel label;
        juce::DrawableButton deleteButton { "delete", juce::DrawableButton::ImageRaw };
        Layout::Section root { "root" };
        juce::Component inner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ItemComponent)
    };

    EditablePopupMenu (EditableComboBox& box, juce::ListenerList<EditableComboBox::Listener>& boxListeners);
    ~EditablePopupMenu() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void inputAttemptWhenModal() override;

    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor& textEditor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& textEditor) override;
    void globalFocusChanged (juce::Component* focusedComponent) override;

    /** The height of one row as the look-and-feel's popup menu would make it. */
    int getItemHeight();

    /** One row per item of the combo box. */
    void rebuildItems();

    void startAddingItem();

    /** Adds the editor's text as a new item and closes (commit with text), stays in adding mode
        (commit without text) or drops the new row (no commit). */
    void finishAddingItem (bool commit);

    void enterDeleteMode();

    /** Deletes the item and closes; a negative index leaves delete mode and keeps the menu open. */
    void deleteItem (int index);

    /** Gives the button a face drawn by that member of the look-and-feel interface. */
    static void setButtonImage (juce::DrawableButton& button, ButtonDrawableAdapter::Face face);

    Mode getMode() const noexcept { return mode; }
    int getButtonHeight() const noexcept { return buttonHeight; }
    EditableComboBox& getComboBox() noexcept { return comboBox; }
    juce::DrawableButton& getAddButton() noexcept { return addButton; }
    juce::DrawableButton& getDeleteButton() noexcept { return deleteButton; }
    juce::TextEditor& getEditor() noexcept { return editor; }
    juce::Viewport& getViewport() noexcept { return viewport; }

    /** The row of the item at the index, or null. */
    ItemComponent* getItemComponent (int index);

private:
    int getStandardItemHeight() const;
    int getIdealItemHeight (juce::LookAndFeel& lookAndFeel);
    int getNewItemId() const;
    void resizeItemsContainer (int height);
    void updateRows();
    void scrollSelectedRowIntoView();

    EditableComboBox& comboBox;
    juce::ListenerList<EditableComboBox::Listener>& listeners;
    Layout::Section root { "root" };
    juce::Component content;
    Layout::Section itemsRoot { "itemsRoot" };
    juce::Viewport viewport;
    juce::Component itemsContainer;
    juce::DrawableButton addButton { "add", juce::DrawableButton::ImageRaw };
    juce::DrawableButton deleteButton { "delete", juce::DrawableButton::ImageRaw };
    juce::TextEditor editor;
    Mode mode = normal;
    int buttonHeight = 21;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditablePopupMenu)
};
} // namespace brelix
