#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** One node of a value tree in a tree view: its type and properties on one row, its children as
    sub-items that follow the tree's structure while the item is open. Message thread only. */
class ValueTreeViewItem : public juce::TreeViewItem, private juce::ValueTree::Listener
{
public:
    explicit ValueTreeViewItem (juce::ValueTree node);
    ~ValueTreeViewItem() override;

    const juce::ValueTree& getNode() const noexcept { return tree; }

    /** Orders items of one parent: the second item's index in its parent minus the first's (-1 for a
        node without parent). */
    static int compareByIndexInParent (juce::TreeViewItem* first, juce::TreeViewItem* second);

    /** The row text: type, then name = value for each property. */
    juce::String getRowText() const;

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    void paintItem (juce::Graphics& g, int width, int height) override;
    void itemOpennessChanged (bool isNowOpen) override;

private:
    void refreshSubItems();

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int, int) override;

    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE (ValueTreeViewItem)
};
} // namespace brelix
