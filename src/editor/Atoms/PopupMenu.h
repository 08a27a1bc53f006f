#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace Atoms
{
/** The editor's own popup menu: a column of rows drawn inside a host component (not in a desktop
    window), right-aligned under the component that opened it, or over it when there is no room
    below.

    A menu owns itself. Choosing a row runs the row's function and deletes the menu at once;
    Escape, a click elsewhere over the host and the host's deletion delete it once the message
    thread gets to it. Whatever comes first wins: later triggers find the menu already closing.
    Message thread only.
*/
class PopupMenu : public juce::Component, private juce::ComponentListener
{
public:
    /** Marks the component that hosts the popup menus opened by its descendants. */
    class ParentComponent
    {
    };

    struct Item
    {
        juce::String text;
        /** Runs when the row is chosen; an item without one is plain text and cannot be chosen. */
        std::function<void()> onClick;
        /** Left margin of the row, in pixels. */
        int indent = 0;
        /** The current choice: drawn highlighted, and the row that takes the keyboard focus. */
        bool ticked = false;
        bool enabled = true;
    };

    /** Opens a menu with the items inside the opener's nearest ParentComponent ancestor (the
        opener itself counts), or inside its top-level component when it has none. The returned
        menu owns itself; the pointer is only good until the menu closes. */
    static PopupMenu* show (juce::Component& opener, const std::vector<Item>& items);

    ~PopupMenu() override;

    /** The area the rows fill, in the menu's coordinates, which are the host's. */
    juce::Rectangle<int> getBoxBounds() const;

    void mouseUp (const juce::MouseEvent& event) override;
    void parentHierarchyChanged() override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

private:
    PopupMenu (juce::Component& host, juce::Rectangle<int> anchorInHost, const std::vector<Item>& items);

    void componentBeingDeleted (juce::Component& component) override;

    void addRow (const Item& item, const juce::Font& font, juce::Justification justification, bool isFirst,
                 bool isLast);

    /** Marks the menu closing and stops listening to the host; false when it was closing already. */
    bool beginClosing();
    void detachFromHost();
    void postDeletion();
    void closeLater();
    void choose (std::function<void()> function);

    juce::Component::SafePointer<juce::Component> parent;
    juce::Rectangle<int> anchor;
    std::vector<std::unique_ptr<juce::Component>> rows;
    int contentWidth = 0;
    bool closing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupMenu)
};
} // namespace Atoms
