/*
 * Builds and runs the editable drop-down list. One layout markup splits the menu into a scrolling
 * items area above an action row with add and delete buttons, and each row is an ItemComponent
 * laid out by its own markup. A single mode field (normal, adding, deleting) steers every handler:
 * labels select only in normal mode, the add button inserts an editor row, and the delete button
 * reveals per-row delete buttons. Every path ends in exitModalState with an item index or -1,
 * which the box's popupFinished consumes, and item changes reach the box's listeners before that.
 * Closes caused by focus moves or clicks on the box are deferred through closeCommandId messages.
 */
#include "brelix-ui/layout/EditablePopupMenu.h"

#include "brelix-ui/animation/MouseOver.h"

namespace brelix
{
namespace
{
// buttonHeight here is a symbol that the constructor's applyMarkup call supplies from the member,
// so the action row's height follows buttonHeight.
const char* const menuMarkup =
    "Items margin=[3 1 2 1], Actions height=buttonHeight arrange=horizontal { Add, Delete }";
// The delete button starts collapsed; updateDeleteButton shows it only for deletable rows in
// delete mode.
const char* const rowMarkup =
    "Main arrange=horizontal { Label, DeleteButton size=[16 16] justification=centred visibility=collapsed }";

// The item text's height in the list, whatever the combo box's own font.
constexpr float itemFontHeight = 14.0f;

// Attaches the component without giving the section ownership of it; a path that matches no
// section is ignored, which leaves the component unplaced.
void bind (Layout::Section& root, const juce::String& path, juce::Component& component)
{
    if (auto* section = root.getSection (path))
        section->setComponent (&component, false);
}
} // namespace

//==============================================================================
EditablePopupMenu::ItemComponent::ItemLabel::ItemLabel (EditablePopupMenu& owner, int itemIndex,
                                                        bool isDeletable)
    : menu (owner), index (itemIndex), deletable (isDeletable)
{
    setRepaintsOnMouseActivity (true);
}

// Only normal mode selects on click, so clicking a row's text while adding or deleting picks
// nothing.
void EditablePopupMenu::ItemComponent::ItemLabel::mouseUp (const juce::MouseEvent&)
{
    if (menu.getMode() == normal)
        menu.exitModalState (index);
}

// In delete mode a deletable row takes the highlight colour only while hovered, and then also gets
// a line through its text. Otherwise the background is highlighted on hover in normal mode only,
// and the selected item uses the highlighted text colour and a bold font.
void EditablePopupMenu::ItemComponent::ItemLabel::paint (juce::Graphics& g)
{
    auto& box = menu.getComboBox();
    const auto width = (float)getWidth();
    const auto height = (float)getHeight();
    const auto text = box.getItemText (index);
    const auto isSelected = index == box.getSelectedItemIndex();
    const auto* row = getParentComponent();
    // Hover is judged on the parent row including its children, so the label keeps its hovered
    // look while the mouse is over the row's delete button.
    const auto isHovered = row != nullptr && isMouseOverComponent (*row, true);

    auto font = getLookAndFeel().getComboBoxFont (box).withHeight (itemFontHeight);
    if (isSelected)
        font = font.boldened();

    juce::Colour colour;
    if (menu.getMode() == deleting && deletable)
    {
        colour = box.findColour (isHovered ? static_cast<int> (EditableComboBox::itemDeleteHighlightColourId)
                                           : static_cast<int> (juce::PopupMenu::textColourId));
        if (isHovered)
        {
            // The line is as wide as the text and centred on the label, half the font's descent
            // below the vertical middle.
            const auto halfTextWidth = font.getStringWidthFloat (text) / 2.0f;
            const auto y = height / 2.0f + font.getDescent() / 2.0f;
            g.setColour (colour);
            g.drawLine (width / 2.0f - halfTextWidth, y, width / 2.0f + halfTextWidth, y, 1.0f);
        }
    }
    else
    {
        g.fillAll (isHovered && menu.getMode() == normal
                       ? box.findColour (juce::PopupMenu::highlightedBackgroundColourId)
                       : juce::Colours::transparentBlack);
        colour = box.findColour (isSelected ? juce::PopupMenu::highlightedTextColourId
                                            : juce::PopupMenu::textColourId);
    }

    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
EditablePopupMenu::ItemComponent::ItemComponent (EditablePopupMenu& owner, int itemIndex, bool isDeletable)
    : menu (owner), index (itemIndex), deletable (isDeletable), label (owner, itemIndex, isDeletable)
{
    // With nested events enabled, entering or leaving the label or the delete button also reaches
    // mouseEnter and mouseExit here, which repaint the whole row.
    setRepaintsOnMouseActivity (true);
    addMouseListener (this, true);

    deleteButton.addListener (this);
    setButtonImage (deleteButton, &EditableComboBox::LookAndFeelMethods::drawItemDeleteButton);

    // The row's layout drives inner rather than the row itself; resized keeps inner filling the
    // row.
    root.setComponent (&inner, false);
    root.applyMarkup (rowMarkup, {});
    bind (root, "*/Label", label);
    bind (root, "*/DeleteButton", deleteButton);
    addAndMakeVisible (inner);
}

EditablePopupMenu::ItemComponent::~ItemComponent()
{
    // Undoes the two registrations made in the constructor.
    deleteButton.removeListener (this);
    removeMouseListener (this);
}

void EditablePopupMenu::ItemComponent::resized()
{
    inner.setBounds (0, 0, getWidth(), getHeight());
}

// The label's look depends on the mouse anywhere in the row, the delete button included.
void EditablePopupMenu::ItemComponent::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void EditablePopupMenu::ItemComponent::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void EditablePopupMenu::ItemComponent::buttonClicked (juce::Button* button)
{
    // Clicks count only in delete mode; deleteItem checks the mode again as well.
    if (button == &deleteButton && menu.getMode() == deleting)
        menu.deleteItem (index);
}

void EditablePopupMenu::ItemComponent::updateDeleteButton()
{
    // The layout is recomputed after the visibility change so that the row's sections are arranged
    // for the button shown or collapsed.
    if (auto* section = root.getSection ("*/DeleteButton"))
        section->setVisibility (deletable && menu.getMode() == deleting ? Layout::Visibility::visible
                                                                        : Layout::Visibility::collapsed);
    root.updateLayout();
}

//==============================================================================
EditablePopupMenu::EditablePopupMenu (EditableComboBox& box,
                                      juce::ListenerList<EditableComboBox::Listener>& boxListeners)
    : juce::Component ("menu"), comboBox (box), listeners (boxListeners)
{
    root.setComponent (&content, false);
    // The member's value is passed as text to fill the markup's buttonHeight symbol.
    root.applyMarkup (menuMarkup, { { "buttonHeight", std::to_string (buttonHeight) } });

    // Only a vertical scroll bar is shown; its 8-pixel thickness is taken out of the width that
    // resizeItemsContainer reads from getMaximumVisibleWidth.
    viewport.setScrollBarsShown (true, false, false, false);
    viewport.setScrollBarThickness (8);
    bind (root, "*/Items", viewport);
    // The viewport does not own the container; itemsRoot places the rows inside it.
    viewport.setViewedComponent (&itemsContainer, false);
    itemsRoot.setComponent (&itemsContainer, false);

    // Both buttons toggle on click, and their faces draw the toggle state; the code clears each
    // toggle with dontSendNotification when its mode ends.
    addButton.setClickingTogglesState (true);
    deleteButton.setClickingTogglesState (true);
    bind (root, "*/Add", addButton);
    bind (root, "*/Delete", deleteButton);

    editor.setPopupMenuEnabled (false);
    editor.addListener (this);
    addButton.addListener (this);
    deleteButton.addListener (this);

    addAndMakeVisible (content);
    // Rows are built here, before openPopup gives the menu the combo box's look-and-feel, which is
    // why rebuildItems asks the box's look-and-feel directly.
    rebuildItems();
    setButtonImage (addButton, &EditableComboBox::LookAndFeelMethods::drawAddButton);
    setButtonImage (deleteButton, &EditableComboBox::LookAndFeelMethods::drawDeleteButton);
    // Lets globalFocusChanged close the menu when focus leaves it; the destructor removes this
    // listener first.
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

EditablePopupMenu::~EditablePopupMenu()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    deleteButton.removeListener (this);
    addButton.removeListener (this);
    editor.removeListener (this);
}

void EditablePopupMenu::setButtonImage (juce::DrawableButton& button, ButtonDrawableAdapter::Face face)
{
    // The adapter is local: DrawableButton::setImages makes its own copy of the drawable it is
    // given.
    const ButtonDrawableAdapter image (button, face);
    button.setImages (&image);
    // Transparent backgrounds, on and off, leave the face as the button's only drawing.
    button.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    button.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
}

//==============================================================================
int EditablePopupMenu::getStandardItemHeight() const
{
    // Two pixels less than the box: a box 24 high gives rows 22 high. Used for the editor row and
    // for the container's first size.
    return comboBox.getHeight() - 2;
}

int EditablePopupMenu::getIdealItemHeight (juce::LookAndFeel& lookAndFeel)
{
    const auto standardHeight = getStandardItemHeight();
    auto idealWidth = 0;
    auto idealHeight = standardHeight;
    // Starts from the standard height and lets the look-and-feel adjust it as for a text-less,
    // non-separator item; the ideal width it computes is discarded.
    lookAndFeel.getIdealPopupMenuItemSize ({}, false, standardHeight, idealWidth, idealHeight);
    return idealHeight;
}

int EditablePopupMenu::getItemHeight()
{
    return getIdealItemHeight (getLookAndFeel());
}

EditablePopupMenu::ItemComponent* EditablePopupMenu::getItemComponent (int index)
{
    // Rows are found by the section name "Item" plus the index; the result is null when no such
    // section exists or its component is not a row.
    if (auto* section = itemsRoot.findSection ("Item" + juce::String (index)))
        return dynamic_cast<ItemComponent*> (section->getComponent());
    return nullptr;
}

void EditablePopupMenu::resizeItemsContainer (int height)
{
    // The width follows the viewport's visible width, so rows never need horizontal scrolling;
    // negative heights are clamped to zero.
    itemsContainer.setBounds (0, 0, viewport.getMaximumVisibleWidth(), juce::jmax (0, height));
}

void EditablePopupMenu::rebuildItems()
{
    const auto numItems = comboBox.getNumItems();
    // The container first gets standard-height rows; resized later sizes it with the
    // look-and-feel's item height.
    resizeItemsContainer (getStandardItemHeight() * numItems);

    // Only names beginning with "Item" are removed, so a "NewItem" editor row is kept.
    for (auto* section : itemsRoot.getSections())
        if (section->getName().startsWith ("Item"))
            itemsRoot.removeSection (section);

    // The rows are built before the menu takes the combo box's look-and-feel, so they ask it
    // directly: rows and list then agree on the height.
    const auto rowHeight = juce::jmax (0, getIdealItemHeight (comboBox.getLookAndFeel()));
    for (int i = 0; i < numItems; ++i)
    {
        auto* section = itemsRoot.addSection ("Item" + juce::String (i));
        // Equal minimum and maximum fix each row's height; rows whose index is in the fixed
        // indices are built as not deletable, and the section takes ownership of the row.
        section->setMinHeight (rowHeight);
        section->setMaxHeight (rowHeight);
        section->setComponent (new ItemComponent (*this, i, ! comboBox.getFixedItemIndices().contains (i)),
                               true);
    }
}

void EditablePopupMenu::updateRows()
{
    // Indices without a row are skipped.
    for (int i = 0; i < comboBox.getNumItems(); ++i)
        if (auto* row = getItemComponent (i))
            row->updateDeleteButton();
}

//==============================================================================
void EditablePopupMenu::paint (juce::Graphics& g)
{
    getLookAndFeel().drawPopupMenuBackground (g, getWidth(), getHeight());
}

void EditablePopupMenu::resized()
{
    viewport.setBounds ({});
    content.setBounds (getLocalBounds());
    // The container is sized after content takes its new bounds, since its width is read from the
    // viewport.
    resizeItemsContainer (comboBox.getNumItems() * getItemHeight());
    scrollSelectedRowIntoView();
}

// Scrolls as little as needed: a row below the view brings its bottom to the view's bottom, and a
// row above brings its top to the view's top. Example: view 0 to 100, row 120 to 142 gives viewY
// 42.
void EditablePopupMenu::scrollSelectedRowIntoView()
{
    auto* row = getItemComponent (comboBox.getSelectedItemIndex());
    // With no selection the index is -1, no row matches and nothing scrolls.
    if (row == nullptr)
        return;

    const auto rowBounds = row->getBounds();
    const auto view = viewport.getViewArea();
    auto viewY = view.getY();
    if (rowBounds.getBottom() > view.getBottom())
        viewY = rowBounds.getBottom() - view.getHeight();
    // Checked second, so a row taller than the view ends up with its top shown.
    if (rowBounds.getY() < viewY)
        viewY = rowBounds.getY();

    viewport.setViewPosition (view.getX(), viewY);
}

//==============================================================================
void EditablePopupMenu::startAddingItem()
{
    // Repeated calls do nothing. Otherwise an editor row named "NewItem" is appended, the
    // container grows by one standard row, and the view scrolls to the editor.
    if (mode == adding)
        return;

    const auto rowHeight = getStandardItemHeight();
    auto* section = itemsRoot.addSection ("NewItem");
    section->setHeight (rowHeight);
    section->setComponent (&editor, false);
    resizeItemsContainer (itemsContainer.getHeight() + rowHeight);

    editor.grabKeyboardFocus();
    viewport.setViewPosition (editor.getPosition());
    mode = adding;
}

void EditablePopupMenu::finishAddingItem (bool commit)
{
    if (mode != adding)
        return;

    addButton.setToggleState (false, juce::dontSendNotification);

    if (commit)
    {
        const auto text = editor.getText();
        if (text.isEmpty())
            return;

        // The new item goes last, so the menu closes with getNumItems() - 1, its index; the mode
        // is reset before exitModalState runs the box's callback.
        comboBox.addItem (text, getNewItemId());
        listeners.call ([this, &text] (EditableComboBox::Listener& listener)
                        { listener.comboBoxItemAdded (comboBox, text); });
        mode = normal;
        exitModalState (comboBox.getNumItems() - 1);
        return;
    }

    // Cancelling clears the editor, drops its row and shrinks the container by the same standard
    // row it grew by.
    editor.setText ({}, true);
    itemsRoot.removeSection (itemsRoot.findSection ("NewItem"));
    resizeItemsContainer (itemsContainer.getHeight() - getStandardItemHeight());
    mode = normal;
}

int EditablePopupMenu::getNewItemId() const
{
    // The next number after the count, unless items with other ids already took it.
    const auto numItems = comboBox.getNumItems();
    auto largestId = 0;
    auto isTaken = false;
    for (int i = 0; i < numItems; ++i)
    {
        const auto id = comboBox.getItemId (i);
        largestId = juce::jmax (largestId, id);
        isTaken = isTaken || id == numItems + 1;
    }
    return isTaken ? largestId + 1 : numItems + 1;
}

void EditablePopupMenu::enterDeleteMode()
{
    if (mode == deleting)
        return;

    mode = deleting;
    updateRows();
}

void EditablePopupMenu::deleteItem (int index)
{
    if (mode != deleting)
        return;

    // The delete toggle is cleared on every call made in delete mode, whether or not an item is
    // deleted.
    deleteButton.setToggleState (false, juce::dontSendNotification);

    if (index < 0)
    {
        mode = normal;
        updateRows();
        return;
    }

    // The box is rebuilt from its texts with ids 1 to n in the old order, so other ids are
    // replaced; clear sends its change notification asynchronously.
    const auto selected = comboBox.getSelectedItemIndex();
    juce::StringArray texts;
    for (int i = 0; i < comboBox.getNumItems(); ++i)
        texts.add (comboBox.getItemText (i));

    comboBox.clear (juce::sendNotificationAsync);
    texts.remove (index);
    for (int i = 0; i < texts.size(); ++i)
        comboBox.addItem (texts[i], i + 1);

    listeners.call ([this, index] (EditableComboBox::Listener& listener)
                    { listener.comboBoxItemDeleted (comboBox, index); });

    // The closing index follows the renumbering: deleting the selected item gives -1, and deleting
    // an earlier item moves the selection down by one. Example: selected 3, deleting 1 gives 2,
    // deleting 5 gives 3.
    exitModalState (selected == index ? -1 : (index < selected ? selected - 1 : selected));
}

//==============================================================================
void EditablePopupMenu::buttonClicked (juce::Button* button)
{
    // While adding, add commits if there is text and cancels otherwise. From the other modes it
    // first leaves delete mode (deleteItem(-1) is a no-op outside it) and then opens the editor
    // row.
    if (button == &addButton)
    {
        if (mode == adding)
        {
            finishAddingItem (editor.getText().isNotEmpty());
            return;
        }

        deleteItem (-1);
        startAddingItem();
    }
    else if (button == &deleteButton)
    {
        // Delete while adding cancels the new row before entering delete mode; pressed again while
        // deleting, it leaves delete mode.
        if (mode == adding)
        {
            finishAddingItem (false);
            enterDeleteMode();
        }
        else if (mode == deleting)
        {
            deleteItem (-1);
        }
        else
        {
            enterDeleteMode();
        }
    }
}

bool EditablePopupMenu::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        exitModalState (-1);
        return true;
    }

    // Return, up and down are consumed without any action; every other key goes on to other
    // components.
    return key == juce::KeyPress::returnKey || key == juce::KeyPress::upKey || key == juce::KeyPress::downKey;
}

void EditablePopupMenu::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // An empty text keeps the editor row open, as finishAddingItem returns before leaving adding
    // mode.
    finishAddingItem (true);
}

void EditablePopupMenu::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    // Escape in the editor closes the whole menu, not only the editor row.
    exitModalState (-1);
}

void EditablePopupMenu::inputAttemptWhenModal()
{
    // A click on the combo box itself would reopen the list if the menu closed at once: closing on
    // a later turn lets the box see the click while its popup is still open.
    auto* underMouse = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    // Clicks anywhere other than the box or its children close the menu at once with -1.
    if (underMouse == &comboBox || comboBox.isParentOf (underMouse))
        postCommandMessage (closeCommandId);
    else
        exitModalState (-1);
}

void EditablePopupMenu::handleCommandMessage (int commandId)
{
    if (commandId == closeCommandId)
        exitModalState (-1);
}

void EditablePopupMenu::globalFocusChanged (juce::Component* focusedComponent)
{
    // Only while the menu is on the desktop: focus moving to nothing, or to a component outside
    // the menu, posts a close instead of closing inside the focus callback.
    if (isOnDesktop() &&
        (focusedComponent == nullptr || ! (focusedComponent == this || isParentOf (focusedComponent))))
        postCommandMessage (closeCommandId);
}
} // namespace brelix
