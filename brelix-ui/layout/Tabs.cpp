/*
 * Each entry in the owned array pairs a button from the overridable createTabButton() with a page.
 * Clicks, setCurrentTab() and the first addTab() all end in show(). show() records the index and
 * then puts that entry's page into the layout root's "Content" section, if the root has content.
 */
#include "brelix-ui/layout/Tabs.h"

namespace brelix
{
Tabs::Entry::~Entry()
{
    if (ownsPage)
        delete page;

    button.reset();
}

Tabs::Tabs()
{
    layoutRoot.resetContent();
}

Tabs::~Tabs() = default;

juce::Button& Tabs::addTab (const juce::String& name, juce::Component* page, bool owned)
{
    auto* entry = entries.add (new Entry());
    entry->button = createTabButton();
    entry->page = page;
    entry->ownsPage = owned;

    auto& button = *entry->button;
    button.setButtonText (name);
    // The lambda holds the button by reference, which stays valid as long as the entry's
    // unique_ptr keeps the button alive.
    button.onClick = [this, &button] { tabButtonClicked (&button); };

    if (entries.size() == 1)
        setCurrentTab (0);

    return button;
}

void Tabs::tabButtonClicked (juce::Button* button)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i]->button.get() == button)
            show (i);
}

void Tabs::setCurrentTab (int index)
{
    if (juce::isPositiveAndBelow (index, entries.size()))
        show (index);
}

juce::Button* Tabs::getTabButton (int index) const
{
    auto* entry = entries[index];
    return entry != nullptr ? entry->button.get() : nullptr;
}

std::unique_ptr<juce::Button> Tabs::createTabButton()
{
    return std::make_unique<juce::ToggleButton>();
}

void Tabs::show (int index)
{
    // The index is recorded before the content-root check, so getCurrentTab() reports the choice
    // even when no page could be placed.
    currentIndex = index;

    auto* contentRoot = layoutRoot.getContentRoot();
    if (contentRoot == nullptr)
        return;

    if (auto* content = contentRoot->getSection ("Content"))
        content->setComponent (entries[index]->page, false);
}
} // namespace brelix
