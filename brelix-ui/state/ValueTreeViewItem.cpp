/*
 * Shows one value tree node per tree view row and keeps the items in step with the tree. Each item
 * listens to its own node, repaints on property changes, and rebuilds its sub-items from the
 * node's children whenever children are added, removed or reordered while it is open. Closing an
 * item deletes its sub-items, so only open branches hold items and listeners.
 */
#include "brelix-ui/state/ValueTreeViewItem.h"

#include "brelix-ui/state/ValueTreeMonitor.h"

namespace brelix
{
namespace
{
// Adapter that gives sortSubItems the static compareElements it calls.
struct IndexInParentComparator
{
    static int compareElements (juce::TreeViewItem* first, juce::TreeViewItem* second)
    {
        return ValueTreeViewItem::compareByIndexInParent (first, second);
    }
};

int indexInParent (juce::TreeViewItem* item)
{
    // Treats the item as a ValueTreeViewItem; a node without a parent yields -1.
    const auto& node = static_cast<ValueTreeViewItem*> (item)->getNode();
    const auto parent = node.getParent();
    return parent.isValid() ? parent.indexOf (node) : -1;
}
} // namespace

ValueTreeViewItem::ValueTreeViewItem (juce::ValueTree node) : tree (std::move (node))
{
    tree.addListener (this);
}

ValueTreeViewItem::~ValueTreeViewItem()
{
    tree.removeListener (this);
}

int ValueTreeViewItem::compareByIndexInParent (juce::TreeViewItem* first, juce::TreeViewItem* second)
{
    return indexInParent (second) - indexInParent (first);
}

juce::String ValueTreeViewItem::getRowText() const
{
    auto text = tree.getType().toString();

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        text << "  " << name.toString() << " = " << ValueTreeMonitor::getValueText (tree[name]);
    }

    return text;
}

bool ValueTreeViewItem::mightContainSubItems()
{
    return tree.getNumChildren() > 0;
}

juce::String ValueTreeViewItem::getUniqueName() const
{
    const auto parent = tree.getParent();
    // The index keeps siblings of one type apart, as Track#0 and Track#1, because the view stores
    // openness state under these names.
    return tree.getType().toString() + "#" + juce::String (parent.isValid() ? parent.indexOf (tree) : -1);
}

void ValueTreeViewItem::paintItem (juce::Graphics& g, int width, int height)
{
    // Selected rows get a faint white wash under the text.
    if (isSelected())
        g.fillAll (juce::Colours::white.withAlpha (0.15f));

    const auto* owner = getOwnerView();
    g.setColour (owner != nullptr ? owner->findColour (juce::ListBox::textColourId) : juce::Colours::white);
    g.setFont (juce::Font (static_cast<float> (height) * 0.7f));
    g.drawText (getRowText(), 4, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void ValueTreeViewItem::itemOpennessChanged (bool isNowOpen)
{
    // Sub-items are built on first opening and dropped on closing; an open item that already has
    // sub-items keeps them.
    if (isNowOpen && getNumSubItems() == 0)
        refreshSubItems();
    else if (! isNowOpen)
        clearSubItems();
}

void ValueTreeViewItem::refreshSubItems()
{
    // Rebuilt from scratch: the old items are deleted and each child gets a new item listening to
    // its node.
    clearSubItems();

    for (const auto& child : tree)
    {
        auto* item = new ValueTreeViewItem (child);
        // The parent item takes ownership of the new item.
        addSubItem (item);

        // Items open by the view's default get no openness change: fill them here.
        if (item->isOpen())
            item->refreshSubItems();
    }

    IndexInParentComparator comparator;
    sortSubItems (comparator);
}

void ValueTreeViewItem::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier&)
{
    // A listener also hears about changes anywhere below its node, so only changes to its own node
    // trigger a repaint.
    if (node == tree)
        repaintItem();
}

void ValueTreeViewItem::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (parent == tree)
    {
        // Lets the view ask mightContainSubItems again, which matters for the expand marker even
        // while the item is closed.
        treeHasChanged();

        if (isOpen())
            refreshSubItems();
    }
}

void ValueTreeViewItem::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    // Removal is handled exactly like addition: the same check, then a rebuild when open.
    valueTreeChildAdded (parent, child);
}

void ValueTreeViewItem::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int)
{
    // Reordering rebuilds open items only; closed items hold no sub-items to reorder.
    if (parent == tree && isOpen())
        refreshSubItems();
}
} // namespace brelix
