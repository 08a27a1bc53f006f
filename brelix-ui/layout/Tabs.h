#pragma once

#include "brelix-ui/layout/LayoutRoot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brelix
{
/** Pages shown one at a time in the "Content" section of a layout root, switched by tab buttons.

    The layout root starts with reset content; attach it to the component the pages should cover.
    The caller places the tab buttons. Message thread only.
*/
class Tabs
{
public:
    Tabs();
    virtual ~Tabs();

    /** Adds a page with its tab button (named after the tab) and returns the button. The first page
        added is shown. An owned page is deleted with its entry. */
    juce::Button& addTab (const juce::String& name, juce::Component* page, bool owned);

    /** Shows the page of the entry whose button this is. */
    void tabButtonClicked (juce::Button* button);

    /** Shows the page at the index; an index outside the entries changes nothing. */
    void setCurrentTab (int index);

    int getCurrentTab() const noexcept { return currentIndex; }
    int getNumTabs() const noexcept { return entries.size(); }
    juce::Button* getTabButton (int index) const;

    Layout::LayoutRoot& getLayoutRoot() noexcept { return layoutRoot; }

protected:
    /** The button of a new tab. */
    virtual std::unique_ptr<juce::Button> createTabButton();

private:
    struct Entry
    {
        ~Entry();

        std::unique_ptr<juce::Button> button;
        juce::Component* page = nullptr;
        bool ownsPage = false;
    };

    void show (int index);

    juce::OwnedArray<Entry> entries;
    int currentIndex = -1;
    Layout::LayoutRoot layoutRoot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tabs)
};
} // namespace brelix
