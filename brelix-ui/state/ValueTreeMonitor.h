#pragma once

#include "brelix-ui/state/ValueTreeViewItem.h"

#include <functional>

namespace brelix
{
/** A developer's view of a value tree: its nodes in a tree view above a log of every change made to
    it, each line stamped with the local time. Lines also go to a callback when one is set, otherwise
    to the debug output. Message thread only. */
class ValueTreeMonitor : public juce::Component, private juce::ValueTree::Listener
{
public:
    using LineCallback = std::function<void (const juce::String&)>;
    using Clock = std::function<juce::Time()>;

    ValueTreeMonitor();
    ~ValueTreeMonitor() override;

    /** Shows and watches this tree from now on (an invalid tree detaches). */
    void setTree (const juce::ValueTree& treeToWatch);

    void setLineCallback (LineCallback callback) { lineCallback = std::move (callback); }

    /** Where log times come from; the current time when empty. */
    void setClock (Clock newClock) { clock = std::move (newClock); }

    /** Oldest lines are dropped beyond this many. */
    void setMaximumLines (int maximum);

    juce::StringArray getLines() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Types from the root to the node, a node with siblings of its type followed by [its index]
        (removedIndex for one just removed from parent). Empty for a root. */
    static juce::String getNodePath (const juce::ValueTree& node);
    static juce::String getRemovedNodePath (const juce::ValueTree& parent, const juce::ValueTree& node,
                                            int removedIndex);

    static juce::String getValueText (const juce::var& value);

    /** "[HH:MM:SS.ms] " + message, milliseconds without leading zeros. */
    static juce::String formatLine (juce::Time time, const juce::String& message);

private:
    class LogModel;

    void log (const juce::String& message);

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;
    void valueTreeParentChanged (juce::ValueTree&) override;

    std::unique_ptr<juce::ConcertinaPanel> panel;
    juce::TreeView* treeView = nullptr; // owned by the panel
    juce::ListBox* logList = nullptr;   // owned by the panel
    std::unique_ptr<LogModel> logModel;
    LineCallback lineCallback;
    Clock clock;
    juce::ValueTree tree;
    std::unique_ptr<ValueTreeViewItem> rootItem;

    JUCE_DECLARE_NON_COPYABLE (ValueTreeMonitor)
};
} // namespace brelix
