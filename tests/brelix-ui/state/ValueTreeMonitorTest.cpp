/*
 * Tests ValueTreeMonitor, a component that logs ValueTree changes as time-stamped lines and shows
 * the tree above a log list. Static helpers turn var values into text, build node paths and stamp
 * lines. The fixture fixes the clock so every stamp is the same, and collects lines through a
 * callback so they can be compared with the monitor's own capped list. The rendering test lays the
 * component out, paints snapshots and finds the log ListBox to check that it sits in the lower
 * half.
 */
#include "brelix-ui/state/ValueTreeMonitor.h"

#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using brelix::ValueTreeMonitor;

TEST (ValueTreeMonitor, ValueTexts)
{
    const juce::MemoryBlock threeBytes ("abc", 3);
    juce::var array;
    array.append (1.0);
    array.append (2.0);
    juce::var nested;
    nested.append (array);
    nested.append ("x");
    nested.append (juce::var());

    struct Case
    {
        juce::var value;
        const char* text;
    };

    // Doubles print with three decimals, true prints as 1, memory blocks print by size, void and
    // undefined print in brackets, and arrays are printed recursively.
    for (const auto& c : { Case { array, "[1.000, 2.000]" }, Case { nested, "[[1.000, 2.000], x, [void]]" },
                           Case { juce::var(), "[void]" }, Case { juce::var::undefined(), "[undefined]" },
                           Case { threeBytes, "[3 bytes]" }, Case { 0.5, "0.500" }, Case { 7, "7" },
                           Case { true, "1" }, Case { "text", "text" } })
        EXPECT_EQ (ValueTreeMonitor::getValueText (c.value), juce::String (c.text));
}

TEST (ValueTreeMonitor, NodePathsIndexOnlyTypesWithSiblings)
{
    juce::ValueTree root ("Root");
    juce::ValueTree middle ("M");
    root.appendChild (middle, nullptr);

    for (auto i = 0; i < 3; ++i)
        middle.appendChild (juce::ValueTree ("T"), nullptr);

    middle.appendChild (juce::ValueTree ("U"), nullptr);

    // The root has an empty path; a type gets a bracketed index only when its siblings share the
    // type, so the lone U has none.
    EXPECT_EQ (ValueTreeMonitor::getNodePath (root), "");
    EXPECT_EQ (ValueTreeMonitor::getNodePath (middle), "/M");
    EXPECT_EQ (ValueTreeMonitor::getNodePath (middle.getChild (2)), "/M/T[2]");
    EXPECT_EQ (ValueTreeMonitor::getNodePath (middle.getChild (3)), "/M/U");
}

TEST (ValueTreeMonitor, LinesAreStampedWithMillisecondsWithoutLeadingZeros)
{
    const juce::Time time (2024, 0, 1, 12, 3, 4, 5, true);
    // Milliseconds are printed as a plain number: 5 gives ".5", and 5 + 245 = 250 gives ".250".
    EXPECT_EQ (ValueTreeMonitor::formatLine (time, "msg"), "[12:03:04.5] msg");
    EXPECT_EQ (ValueTreeMonitor::formatLine (time + juce::RelativeTime::milliseconds (245), ""),
               "[12:03:04.250] ");
}

struct MonitoredTree : testing::Test
{
    MonitoredTree()
    {
        // Every line gets the same stamp, 09:08:07.6, so the expected lines can be written out
        // exactly.
        monitor.setClock ([] { return juce::Time (2024, 0, 1, 9, 8, 7, 6, true); });
        monitor.setLineCallback ([this] (const juce::String& line) { lines.add (line); });
        monitor.setTree (root);
    }

    juce::ValueTree root { "Root" };
    ValueTreeMonitor monitor;
    juce::StringArray lines;
};

TEST_F (MonitoredTree, LogsOneLinePerChange)
{
    juce::ValueTree first ("T"), second ("T"), other ("U");
    root.appendChild (first, nullptr);
    root.appendChild (second, nullptr);
    second.setProperty ("gain", 0.25, nullptr);
    // A removed property is logged with the value text of an empty var, "[void]".
    second.removeProperty ("gain", nullptr);
    root.appendChild (other, nullptr);
    // Moving U from index 2 to 0 leaves the order U, T, T, so second is at child index 2 and is
    // removed as /T[2]; the bracket is the child's index in its parent, not its rank among the T
    // nodes.
    root.moveChild (2, 0, nullptr);
    root.removeChild (second, nullptr);
    other.setProperty ("name", "x", nullptr);

    const juce::StringArray expected {
        "[09:08:07.6] added: /T",           "[09:08:07.6] added: /T[1]",
        "[09:08:07.6] /T[1]::gain = 0.250", "[09:08:07.6] /T[1]::gain = [void]",
        "[09:08:07.6] added: /U",           "[09:08:07.6] child order changed: /[2 -> 0]",
        "[09:08:07.6] removed: /T[2]",      "[09:08:07.6] /U::name = x"
    };
    EXPECT_EQ (lines, expected);
    EXPECT_EQ (monitor.getLines(), expected) << "the log list shows the same lines";
}

TEST_F (MonitoredTree, LogsTheWatchedTreeMovingToAnotherParent)
{
    juce::ValueTree parent ("P");
    parent.appendChild (root, nullptr);
    // The watched tree now has a parent, so its path becomes /Root instead of empty.
    EXPECT_EQ (lines, juce::StringArray { "[09:08:07.6] parent changed: /Root" });
}

TEST_F (MonitoredTree, KeepsOnlyTheLatestLines)
{
    // With a cap of 3 and five changes, the callback sees all five lines while the monitor keeps
    // only the last three.
    monitor.setMaximumLines (3);

    for (auto i = 0; i < 5; ++i)
        root.setProperty ("n", i, nullptr);

    EXPECT_EQ (lines.size(), 5);
    EXPECT_EQ (monitor.getLines(), juce::StringArray (lines.strings.data() + 2, 3));
}

TEST_F (MonitoredTree, ShowsTheTreeAboveTheLog)
{
    root.setProperty ("gain", 0.5, nullptr);
    juce::ValueTree band ("Band");
    band.setProperty ("frequency", 1000.0, nullptr);
    root.appendChild (band, nullptr);
    root.appendChild (juce::ValueTree ("Band"), nullptr);

    monitor.setSize (480, 320);
    test_support::dispatchPendingMessages(); // the tree view lays its rows out asynchronously
    const auto image = test_support::paintToImage (monitor);
    test_support::saveSnapshot (image, "ValueTreeMonitor");
    test_support::saveSnapshot (test_support::paintToImage (monitor, 2.0f), "ValueTreeMonitor@2");

    EXPECT_FALSE (test_support::isBlank (image));

    // Searches the component tree depth first and returns the first ListBox it finds.
    const std::function<juce::ListBox*(juce::Component&)> findList = [&findList] (juce::Component& c)
    {
        if (auto* list = dynamic_cast<juce::ListBox*> (&c))
            return list;

        for (auto* child : c.getChildren())
            if (auto* list = findList (*child))
                return list;

        return static_cast<juce::ListBox*> (nullptr);
    };

    const auto* list = findList (monitor);
    ASSERT_NE (list, nullptr);
    // 320 / 2 = 160.
    EXPECT_EQ (list->getHeight(), 160) << "the log takes half the height, below the tree";
    // The log's bottom edge lines up with the monitor's bottom edge.
    EXPECT_EQ (list->getScreenBounds().getBottom(), monitor.getScreenBounds().getBottom());
}
} // namespace
