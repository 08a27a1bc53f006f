/*
 * Implements a popup menu as a child component that covers its whole host, so a click beside the
 * box still reaches its mouseUp. The rows are laid out and drawn in a box computed from the
 * opener's area. show finds the host; the constructor builds one row per item, a button for an
 * item that can be chosen and a label otherwise, then adds itself to the host and listens to it.
 * Keyboard focus starts on the ticked row through WrappingFocusTraverser, and the arrow keys move
 * it around in a ring. Every way of closing passes through beginClosing, so only the first trigger
 * acts and the rest return early.
 */
#include "editor/Atoms/PopupMenu.h"

#include "brelix-ui/core/AsyncDeleter.h"
#include "brelix-ui/widgets/LabelFunctions.h"
#include "editor/Atoms/PopupMenuButton.h"
#include "editor/EditorIdentifiers.h"
#include "editor/Palette.h"
#include "editor/Styling.h"
#include "editor/TextStyles.h"

#include <algorithm>
#include <cmath>

namespace Atoms
{
namespace
{
// The box height is this times the row count; 4 rows give 100 px.
constexpr int rowHeight = 25;
constexpr float cornerSize = 2.0f;
const juce::Colour boxColour { 0xff202224 };
// A faint light-to-dark edge: 0x1a is about 10 % alpha.
constexpr juce::uint8 outlineAlpha = 0x1a;

/** Focus moves between the rows of one menu in a ring, and starts on the ticked row. */
class WrappingFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component* parentComponent) override
    {
        // Returns the first child whose ID marks it as ticked. When no row is ticked it returns
        // nullptr.
        if (parentComponent == nullptr)
            return nullptr;

        const auto& wantedId = EditorIdentifiers::popupItemInitialSelected.toString();

        for (auto* child : parentComponent->getChildren())
            if (child->getComponentID() == wantedId)
                return child;

        return nullptr;
    }

    juce::Component* getNextComponent (juce::Component* current) override { return sibling (current, 1); }
    juce::Component* getPreviousComponent (juce::Component* current) override
    {
        return sibling (current, -1);
    }

private:
    // Adding count keeps the modulo operand non-negative: with 4 rows, stepping back from index 0
    // gives (0 - 1 + 4) % 4 = 3, the last row. A component without a parent is treated as its own
    // neighbour.
    static juce::Component* sibling (juce::Component* current, int step)
    {
        if (current == nullptr)
            return nullptr;

        auto* owner = current->getParentComponent();

        if (owner == nullptr)
            return current;

        const auto count = owner->getNumChildComponents();
        const auto index = owner->getIndexOfChildComponent (current);
        return owner->getChildComponent ((index + step + count) % count);
    }
};

// Walks up from the opener, the opener included. When no ancestor is marked as a ParentComponent,
// candidate ends on the topmost ancestor.
juce::Component& findHost (juce::Component& opener)
{
    auto* candidate = &opener;

    for (auto* c = &opener; c != nullptr; c = c->getParentComponent())
    {
        if (dynamic_cast<PopupMenu::ParentComponent*> (c) != nullptr)
            return *c;

        candidate = c;
    }

    return *candidate;
}

// True only when none of Shift, Ctrl and Alt is held.
bool hasPlainModifiers (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    return ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown());
}
} // namespace

PopupMenu* PopupMenu::show (juce::Component& opener, const std::vector<Item>& items)
{
    auto& host = findHost (opener);
    // The anchor is converted into host coordinates, and the constructor attaches the menu to the
    // host, so the menu keeps itself alive.
    return new PopupMenu (host, host.getLocalArea (&opener, opener.getLocalBounds()), items);
}

PopupMenu::PopupMenu (juce::Component& host, juce::Rectangle<int> anchorInHost,
                      const std::vector<Item>& items)
    : parent (&host), anchor (anchorInHost)
{
    // One indented item makes every row left-justified so that the indents line up; otherwise
    // every row is centred.
    const auto anyIndent =
        std::any_of (items.begin(), items.end(), [] (const Item& i) { return i.indent > 0; });
    const auto justification = anyIndent ? juce::Justification::centredLeft : juce::Justification::centred;
    const auto& font = TextStyles::get()[0];

    for (size_t i = 0; i < items.size(); ++i)
        addRow (items[i], font, justification, i == 0, i + 1 == items.size());

    // The menu is made visible before it is added, so parentHierarchyChanged, which
    // addChildComponent triggers, can already see it showing and grab focus. The bounds then cover
    // the whole host.
    setVisible (true);
    host.addChildComponent (this);
    setBounds (host.getLocalBounds());
    // Listening to the host is what lets componentBeingDeleted close the menu when the host is
    // deleted.
    host.addComponentListener (this);
}

PopupMenu::~PopupMenu()
{
    // Once closing has begun, beginClosing has already removed the listener, and a deleted host
    // leaves the SafePointer null.
    if (! closing && parent != nullptr)
        parent->removeComponentListener (this);
}

void PopupMenu::addRow (const Item& item, const juce::Font& font, juce::Justification justification,
                        bool isFirst, bool isLast)
{
    std::unique_ptr<juce::Component> row;
    int rowWidth = 0;

    if (item.onClick)
    {
        auto button = std::make_unique<PopupMenuButton> (item.text, font, justification, isFirst, isLast);
        button->setToggleState (item.ticked, juce::dontSendNotification);
        button->setEnabled (item.enabled);
        // The lambda holds its own copy of the item's function, so the function stays valid after
        // the items vector is gone.
        button->onClick = [this, function = item.onClick] { choose (function); };
        rowWidth = (int)std::ceil (font.getStringWidthFloat (item.text));
        row = std::move (button);
    }
    else
    {
        auto label = std::make_unique<juce::Label>();
        styleLabel (*label, Palette::darkGrey);
        label->setText (item.text, juce::dontSendNotification);
        label->setJustificationType (justification);
        rowWidth = brelix::getLabelTextWidth (*label);
        row = std::move (label);
    }

    // The indent is stored as a property so that resized can read it back as the row's left
    // margin.
    row->getProperties().set (EditorIdentifiers::popupItemIndent, item.indent);
    row->setWantsKeyboardFocus (true);

    // This ID is what getDefaultComponent searches for. When several rows are ticked, the first
    // one added wins.
    if (item.ticked)
        row->setComponentID (EditorIdentifiers::popupItemInitialSelected.toString());

    // Example: an indent of 12 plus a text 80 px wide gives 92.
    contentWidth = std::max (contentWidth, item.indent + rowWidth);

    row->setVisible (true);
    addChildComponent (*row);
    rows.push_back (std::move (row));
}

juce::Rectangle<int> PopupMenu::getBoxBounds() const
{
    // The box is at least as wide as the opener and aligned to its right edge. An opener spanning
    // x 100 to 200 with content 150 px wide puts the box at x = 50.
    const auto width = std::max (contentWidth, anchor.getWidth());
    const auto height = rowHeight * (int)rows.size();
    const auto x = anchor.getRight() - width;
    const auto below = anchor.getBottom();
    // The box flips above the opener when it would not fit below. A host 300 px tall, an anchor
    // bottom at 250 and 4 rows (100 px) give 350 > 300, so y is the anchor's top minus 100.
    const auto y = getHeight() < below + height ? anchor.getY() - height : below;
    return { x, y, width, height };
}

void PopupMenu::mouseUp (const juce::MouseEvent&)
{
    // Rows take their own clicks, so this one landed beside the box or on the host's free area.
    closeLater();
}

void PopupMenu::parentHierarchyChanged()
{
    // Focus can only go to a component on screen; the ticked row takes it through the traverser.
    if (! closing && getParentComponent() != nullptr && isShowing())
        grabKeyboardFocus();
}

std::unique_ptr<juce::ComponentTraverser> PopupMenu::createKeyboardFocusTraverser()
{
    return std::make_unique<WrappingFocusTraverser>();
}

void PopupMenu::paint (juce::Graphics& g)
{
    const auto box = getBoxBounds().toFloat();

    g.setColour (boxColour);
    g.fillRoundedRectangle (box, cornerSize);

    g.setGradientFill (
        juce::ColourGradient::vertical (juce::Colours::white.withAlpha (outlineAlpha), box.getY(),
                                        juce::Colours::black.withAlpha (outlineAlpha), box.getBottom()));
    g.drawRoundedRectangle (box, cornerSize, 1.0f);
}

bool PopupMenu::keyPressed (const juce::KeyPress& key)
{
    // A key with Shift, Ctrl or Alt held is consumed without any action, so it does not reach the
    // host either.
    if (! hasPlainModifiers (key))
        return true;

    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        closeLater();
        return true;
    }

    const auto next = key.isKeyCode (juce::KeyPress::rightKey) || key.isKeyCode (juce::KeyPress::downKey);
    const auto previous = key.isKeyCode (juce::KeyPress::leftKey) || key.isKeyCode (juce::KeyPress::upKey);

    if (next || previous)
    {
        // Focus moves only when it sits on one of this menu's rows; the traverser then wraps it
        // around the ring.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        const auto isRow =
            std::any_of (rows.begin(), rows.end(), [focused] (const auto& r) { return r.get() == focused; });

        if (isRow)
            focused->moveKeyboardFocusToSibling (next);
    }

    // Every other key is consumed as well.
    return true;
}

void PopupMenu::resized()
{
    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;

    for (auto& row : rows)
    {
        const auto indent =
            (float)(int)row->getProperties().getWithDefault (EditorIdentifiers::popupItemIndent, 0);
        column.items.add (juce::FlexItem (*row)
                              .withHeight ((float)rowHeight)
                              .withMargin (juce::FlexItem::Margin (0.0f, 0.0f, 0.0f, indent)));
    }

    // A flexible spacer follows the rows, so the rows stay stacked from the top of the box with
    // their fixed heights.
    column.items.add (juce::FlexItem().withFlex (1.0f));
    column.performLayout (getBoxBounds());
}

void PopupMenu::componentBeingDeleted (juce::Component&)
{
    // The dying host removes its children itself right after telling its listeners; detaching here
    // would hand the keyboard focus to a component that is half destroyed.
    if (beginClosing())
        postDeletion();
}

bool PopupMenu::beginClosing()
{
    // A second trigger lands here and changes nothing.
    if (closing)
        return false;

    closing = true;

    // The SafePointer is null when the host has already been deleted.
    if (parent != nullptr)
        parent->removeComponentListener (this);

    return true;
}

void PopupMenu::detachFromHost()
{
    if (auto* host = getParentComponent())
        host->removeChildComponent (this);
}

void PopupMenu::postDeletion()
{
    (new brelix::AsyncDeleter<PopupMenu> (std::unique_ptr<PopupMenu> (this)))->post();
}

void PopupMenu::closeLater()
{
    if (! beginClosing())
        return;

    // The menu leaves the host at once, so it vanishes and takes no more input, even though the
    // deletion comes later.
    detachFromHost();
    postDeletion();
}

void PopupMenu::choose (std::function<void()> function)
{
    if (! beginClosing())
        return;

    // The row's function runs with the menu already out of the host. After the delete, nothing may
    // touch any member.
    detachFromHost();
    function();
    // The clicked button is inside its own click handling here, which JUCE lets it survive.
    delete this;
}
} // namespace Atoms
