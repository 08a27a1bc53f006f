/*
 * Builds a debug panel with two collapsible sections: a tree view of the watched value tree and a
 * list of change lines. Each listener callback becomes one text line through log, which timestamps
 * it, sends it to the callback or the debug output, appends it to a capped model and scrolls the
 * list to its end. Node paths are built recursively up the parent chain, with an index only where
 * siblings share a type.
 */
#include "brelix-ui/state/ValueTreeMonitor.h"

namespace brelix
{
// List model over the collected lines; it keeps the monitor only to look up the current text
// colour when painting.
class ValueTreeMonitor::LogModel : public juce::ListBoxModel
{
public:
    int getNumRows() override { return lines.size(); }

    explicit LogModel (const juce::Component& colourSource) : colours (colourSource) {}

    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool) override
    {
        g.setColour (colours.findColour (juce::ListBox::textColourId));
        g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), static_cast<float> (height) * 0.7f,
                               juce::Font::plain));
        g.drawText (lines[row], 4, 0, width - 4, height, juce::Justification::centredLeft, true);
    }

    void add (const juce::String& line)
    {
        lines.add (line);

        // Trims from the front: with the limit 1000 and 1001 lines, only the oldest line is
        // removed.
        if (lines.size() > maximumLines)
            lines.removeRange (0, lines.size() - maximumLines);
    }

    const juce::Component& colours;
    juce::StringArray lines;
    int maximumLines = 1000; // enough to scroll back through a burst of changes, small in memory
};

ValueTreeMonitor::ValueTreeMonitor()
    : panel (std::make_unique<juce::ConcertinaPanel>()), logModel (std::make_unique<LogModel> (*this))
{
    auto view = std::make_unique<juce::TreeView> ("Tree");
    auto list = std::make_unique<juce::ListBox> ("Log", logModel.get());
    treeView = view.get();
    logList = list.get();
    treeView->setDefaultOpenness (true);
    // The panel takes ownership of both components, so only raw pointers to them are kept here.
    panel->addPanel (-1, view.release(), true);
    panel->addPanel (-1, list.release(), true);
    addAndMakeVisible (*panel);
}

// Listener, root item and model pointer are released before the objects they refer to are
// destroyed; rootItem is destroyed before the panel, so the view must drop it here.
ValueTreeMonitor::~ValueTreeMonitor()
{
    tree.removeListener (this);
    treeView->setRootItem (nullptr);
    logList->setModel (nullptr);
    logModel.reset();
    panel.reset();
}

// The view drops its root before the old item is deleted, since it only points to it.
void ValueTreeMonitor::setTree (const juce::ValueTree& treeToWatch)
{
    tree.removeListener (this);
    treeView->setRootItem (nullptr);
    rootItem.reset();
    tree = treeToWatch;

    if (! tree.isValid())
        return;

    tree.addListener (this);
    rootItem = std::make_unique<ValueTreeViewItem> (tree);
    treeView->setRootItem (rootItem.get());
    rootItem->setOpen (true);
}

void ValueTreeMonitor::setMaximumLines (int maximum)
{
    // Zero or negative limits become 1; existing lines are trimmed only when the next line is
    // added.
    logModel->maximumLines = juce::jmax (1, maximum);
}

juce::StringArray ValueTreeMonitor::getLines() const
{
    return logModel->lines;
}

void ValueTreeMonitor::paint (juce::Graphics& g)
{
    // The tree view is transparent and the panel headers are shades over a window background.
    g.fillAll (findColour (juce::ResizableWindow::backgroundColourId));
}

void ValueTreeMonitor::resized()
{
    panel->setBounds (getLocalBounds());
    panel->setPanelSize (logList, getHeight() / 2, false);
}

// Counts siblings of the type in the parent plus those the caller says are gone, adding [index]
// only for two or more. Example: a root with two Track children gives /Track[1] for the second,
// while a single Track gives /Track.
static juce::String pathIn (const juce::ValueTree& parent, const juce::Identifier& type, int index,
                            int numOfTypeElsewhere)
{
    auto numOfType = numOfTypeElsewhere;

    for (const auto& child : parent)
        numOfType += child.hasType (type) ? 1 : 0;

    auto path = ValueTreeMonitor::getNodePath (parent) + "/" + type.toString();
    return numOfType >= 2 ? path + "[" + juce::String (index) + "]" : path;
}

juce::String ValueTreeMonitor::getNodePath (const juce::ValueTree& node)
{
    const auto parent = node.getParent();
    return parent.isValid() ? pathIn (parent, node.getType(), parent.indexOf (node), 0) : juce::String();
}

// Example: removing the second of two Track children leaves one, plus 1 makes two, so the path
// still reads /Track[1].
juce::String ValueTreeMonitor::getRemovedNodePath (const juce::ValueTree& parent, const juce::ValueTree& node,
                                                   int removedIndex)
{
    // The node has left its parent already; it still counts among the siblings of its type, so the
    // path reads as it did before the removal.
    return pathIn (parent, node.getType(), removedIndex, 1);
}

juce::String ValueTreeMonitor::getValueText (const juce::var& value)
{
    // Binary data is summarised by its size rather than printed.
    if (const auto* block = value.getBinaryData())
        return "[" + juce::String (block->getSize()) + " bytes]";

    if (value.isVoid())
        return "[void]";

    if (value.isUndefined())
        return "[undefined]";

    // Arrays recurse, so nested arrays print as [1, [2, 3]].
    if (const auto* elements = value.getArray())
    {
        juce::StringArray texts;

        for (const auto& element : *elements)
            texts.add (getValueText (element));

        return "[" + texts.joinIntoString (", ") + "]";
    }

    // Doubles are shown with three decimals; everything else uses the var's own text.
    if (value.isDouble())
        return juce::String (static_cast<double> (value), 3);

    return value.toString();
}

juce::String ValueTreeMonitor::formatLine (juce::Time time, const juce::String& message)
{
    // Example: 14:03:07 and 5 ms give "[14:03:07.5] message".
    return "[" + time.formatted ("%H:%M:%S.") + juce::String (time.getMilliseconds()) + "] " + message;
}

void ValueTreeMonitor::log (const juce::String& message)
{
    // An empty clock falls back to the current time.
    const auto line = formatLine (clock ? clock() : juce::Time::getCurrentTime(), message);

    if (lineCallback)
        lineCallback (line);
    else
        juce::Logger::outputDebugString (line);

    logModel->add (line);
    // The list must learn about the new row count before it can scroll to the last row.
    logList->updateContent();
    logList->scrollToEnsureRowIsOnscreen (logModel->getNumRows() - 1);
}

void ValueTreeMonitor::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // The value is read after the change, so the line shows the new value.
    log (getNodePath (node) + "::" + property.toString() + " = " + getValueText (node[property]));
}

void ValueTreeMonitor::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    log ("added: " + getNodePath (child));
}

void ValueTreeMonitor::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index)
{
    // The child has already left the parent, so its path is rebuilt from the parent and the
    // reported index.
    log ("removed: " + getRemovedNodePath (parent, child, index));
}

void ValueTreeMonitor::valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex)
{
    log ("child order changed: " + getNodePath (parent) + "/[" + juce::String (oldIndex) + " -> " +
         juce::String (newIndex) + "]");
}

void ValueTreeMonitor::valueTreeParentChanged (juce::ValueTree& node)
{
    log ("parent changed: " + getNodePath (node));
}
} // namespace brelix
