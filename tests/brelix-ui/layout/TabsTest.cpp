/*
 * Checks Tabs: adding pages with toggle buttons, switching through clicks or indices, and what
 * happens to owned and borrowed pages. The shown page is found through the layout root's "Content"
 * section, so each check goes through the same lookup that a click binds to.
 */
#include "brelix-ui/layout/Tabs.h"

#include "brelix-ui/layout/LayoutDebugCapture.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// Follows content root, then the "Content" section, then its component, and returns null as soon
// as a step is missing.
juce::Component* shownPage (brelix::Tabs& tabs)
{
    auto* contentRoot = tabs.getLayoutRoot().getContentRoot();
    auto* content = contentRoot != nullptr ? contentRoot->findSection ("Content") : nullptr;
    return content != nullptr ? content->getComponent() : nullptr;
}

TEST (Tabs, ButtonsSwitchPagesAndOutOfRangeIndicesChangeNothing)
{
    juce::Component target;
    target.setSize (200, 100);
    juce::Component first, second;

    brelix::Tabs tabs;
    // Attaching to the 200 x 100 target is what gives the shown page its full 200 x 100 bounds.
    tabs.getLayoutRoot().attachToTarget (target);
    tabs.addTab ("One", &first, false);
    auto& secondButton = tabs.addTab ("Two", &second, false);
    EXPECT_EQ (secondButton.getButtonText(), "Two");
    EXPECT_NE (dynamic_cast<juce::ToggleButton*> (&secondButton), nullptr);

    // The first tab added is shown.
    EXPECT_EQ (tabs.getCurrentTab(), 0);
    EXPECT_EQ (shownPage (tabs), &first);
    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 200, 100));

    secondButton.triggerClick();
    // The click switches tabs only after queued messages run, so the messages are pumped until the
    // index changes.
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return tabs.getCurrentTab() == 1; }));
    EXPECT_EQ (shownPage (tabs), &second);
    EXPECT_TRUE (second.isVisible());
    // Switching tabs takes the previous page out of its parent.
    EXPECT_EQ (first.getParentComponent(), nullptr);

    // Both indices lie outside the two tabs, so the current tab and page must stay unchanged.
    for (const auto index : { -1, 2 })
    {
        tabs.setCurrentTab (index);
        EXPECT_EQ (tabs.getCurrentTab(), 1);
        EXPECT_EQ (shownPage (tabs), &second);
    }

    tabs.setCurrentTab (0);
    EXPECT_EQ (shownPage (tabs), &first);
}

TEST (Tabs, WithoutContentAClickBindsNothing)
{
    juce::Component page;
    brelix::Tabs tabs;
    // Removing every section leaves no "Content" for a click to bind to.
    tabs.getLayoutRoot().getContentRoot()->clearSections();

    test_support::LayoutDebugCapture capture;
    auto& button = tabs.addTab ("One", &page, false);
    // Drops the log from addTab so that only the click's message is compared.
    capture.lines.clear();

    tabs.tabButtonClicked (&button);

    EXPECT_EQ (capture.lines,
               juce::StringArray ("brelix::Layout::Section: path 'Content' could not be found, "
                                  "starting from 'contentRoot'!"));
    EXPECT_EQ (page.getParentComponent(), nullptr);
}

TEST (Tabs, OwnedPagesGoWithTheTabs)
{
    // The SafePointer turns null once the owned page is deleted, which the check after the scope
    // relies on.
    juce::Component::SafePointer<juce::Component> owned (new juce::Component());
    juce::Component notOwned;

    {
        brelix::Tabs tabs;
        tabs.addTab ("Owned", owned.getComponent(), true);
        tabs.addTab ("Kept", &notOwned, false);
        // Showing the borrowed page makes its detachment on destruction observable; it must be
        // left without a parent and not deleted.
        tabs.setCurrentTab (1);
    }

    EXPECT_EQ (owned, nullptr);
    EXPECT_EQ (notOwned.getParentComponent(), nullptr);
}
} // namespace
