/*
 * Checks ValueTreeViewItem two ways. Its static comparator must return the second item's index in
 * its parent minus the first's. An open item set as a juce::TreeView root must rebuild its
 * sub-items as children are added to or removed from its node, and format its row text.
 */
#include "brelix-ui/state/ValueTreeViewItem.h"

#include <gtest/gtest.h>

namespace
{
using brelix::ValueTreeViewItem;

TEST (ValueTreeViewItem, ComparesSecondIndexInParentMinusFirst)
{
    juce::ValueTree root ("Root");

    for (auto i = 0; i < 3; ++i)
        root.appendChild (juce::ValueTree ("T"), nullptr);

    ValueTreeViewItem rootItem (root), first (root.getChild (0)), last (root.getChild (2));

    // first is index 0 and last is index 2, so 2 - 0 = 2; swapping the arguments gives -2.
    EXPECT_EQ (ValueTreeViewItem::compareByIndexInParent (&first, &last), 2);
    EXPECT_EQ (ValueTreeViewItem::compareByIndexInParent (&last, &first), -2);
    // root has no parent and counts as -1, so comparing it with first gives 0 - (-1) = 1.
    EXPECT_EQ (ValueTreeViewItem::compareByIndexInParent (&rootItem, &first), 1) << "no parent counts as -1";
}

TEST (ValueTreeViewItem, OpenItemFollowsTheChildrenOfItsNode)
{
    juce::ValueTree root ("Root");
    root.setProperty ("gain", 0.5, nullptr);
    juce::TreeView view;
    ValueTreeViewItem item (root);
    view.setRootItem (&item);
    item.setOpen (true);

    root.appendChild (juce::ValueTree ("A"), nullptr);
    root.appendChild (juce::ValueTree ("B"), nullptr);
    ASSERT_EQ (item.getNumSubItems(), 2);
    // The row shows the node's type followed by each property, with 0.5 written to three decimals.
    EXPECT_EQ (item.getRowText(), "Root  gain = 0.500");
    // The comparator sorts higher indices first, so B (index 1) comes before A (index 0).
    EXPECT_EQ (static_cast<ValueTreeViewItem*> (item.getSubItem (0))->getNode().getType().toString(), "B")
        << "sorted by the comparator, the last child comes first";

    root.removeChild (0, nullptr);
    ASSERT_EQ (item.getNumSubItems(), 1);
    EXPECT_EQ (static_cast<ValueTreeViewItem*> (item.getSubItem (0))->getNode().getType().toString(), "B");
    // view outlives item, so the root is detached before item is destroyed and the view holds no
    // dangling pointer.
    view.setRootItem (nullptr);
}
} // namespace
