/*
 * Tests InternalStateModul, a named ValueTree state that can own sub-modules. attachToMaster,
 * called on the owner, makes its argument a sub-module. Changes reported by a sub-module travel up
 * through each owner. writeTo copies the owner's tree and its sub-modules' current trees into a
 * target, taking properties only from persistent modules. Owner links follow re-attachment and are
 * cleared when either side is destroyed.
 */
#include "brelix-ui/state/InternalStateModul.h"

#include <gtest/gtest.h>

namespace
{
/** Builds a module's tree from XML, so expectations read as the trees they are. */
juce::ValueTree tree (const char* xml)
{
    return juce::ValueTree::fromXml (xml);
}

// Copies the XML's properties and children into the module's live state tree.
void fill (brelix::InternalStateModul& module, const char* xml)
{
    const auto source = tree (xml);
    auto state = module.getState();
    state.copyPropertiesAndChildrenFrom (source, nullptr);
}

::testing::AssertionResult sameTree (const juce::ValueTree& actual, const char* expectedXml)
{
    // On a mismatch the failure message shows both trees as text.
    if (actual.isEquivalentTo (tree (expectedXml)))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << actual.toXmlString() << "\nexpected\n" << expectedXml;
}

struct RecordingModul : brelix::InternalStateModul
{
    using InternalStateModul::InternalStateModul;
    // Records the name and does not call the base, so reports go no further than this module.
    void notifyChanged (const juce::String& name) override { names.add (name); }
    juce::StringArray names;
};

TEST (InternalStateModul, WritesItsTreeAndItsSubModules)
{
    struct Case
    {
        const char* what;
        bool rootPersistent, subPersistent;
        const char* expected;
    };

    // With non-persistent modules the target keeps its own "old" property and takes no properties
    // from either module, but it still gets their children.
    const Case cases[] {
        { "both persistent", true, true,
          R"(<Root a="1"><Recent x="2"/><Window w="300"><Pane/></Window></Root>)" },
        { "properties of non-persistent modules stay out", false, false,
          R"(<Root old="0"><Recent x="2"/><Window><Pane/></Window></Root>)" },
    };

    for (const auto& c : cases)
    {
        brelix::InternalStateModul root ("Root", c.rootPersistent);
        brelix::InternalStateModul window ("Window", c.subPersistent);
        fill (root, R"(<Root a="1"><Recent x="2"/></Root>)");
        fill (window, R"(<Window w="300"><Pane/></Window>)");
        // root becomes the owner of window.
        root.attachToMaster (window);

        auto target = tree (R"(<Root old="0"/>)");
        root.writeTo (target);
        EXPECT_TRUE (sameTree (target, c.expected)) << c.what;
        // Only a persistent sub-module is copied into its owner's tree when it is attached.
        EXPECT_EQ (root.getState().getChildWithName ("Window").isValid(), c.subPersistent) << c.what;
    }
}

TEST (InternalStateModul, SameNamedSubModulesShareOneChildInAttachOrder)
{
    brelix::InternalStateModul root ("Root");
    brelix::InternalStateModul first ("Panel"), second ("Panel");
    fill (first, R"(<Panel first="1"><A/></Panel>)");
    fill (second, R"(<Panel second="2"><B/></Panel>)");
    root.attachToMaster (first);
    root.attachToMaster (second);
    // Attaching first a second time adds no third Panel; in the output second's properties replace
    // first's, and the children of both follow in attach order, A before B.
    root.attachToMaster (first);

    juce::ValueTree target ("Root");
    root.writeTo (target);
    EXPECT_TRUE (sameTree (target, R"(<Root><Panel second="2"><A/><B/></Panel></Root>)"));
}

TEST (InternalStateModul, WritesTheSubModuleAsItIsNowNotAsItWasWhenAttached)
{
    brelix::InternalStateModul root ("Root");
    brelix::InternalStateModul panel ("Panel");
    fill (panel, R"(<Panel><Old/><Kept/></Panel>)");
    root.attachToMaster (panel);

    auto panelState = panel.getState();
    // These changes come after attaching, so writeTo has to read the sub-module's current tree.
    panelState.removeChild (panelState.getChildWithName ("Old"), nullptr);
    panelState.appendChild (juce::ValueTree ("New"), nullptr);

    juce::ValueTree target ("Root");
    root.writeTo (target);
    EXPECT_TRUE (sameTree (target, R"(<Root><Panel><Kept/><New/></Panel></Root>)"));
}

TEST (InternalStateModul, ReportsToItsOwnerUnderItsOwnNameWhenNoneIsGiven)
{
    RecordingModul owner ("Root");
    brelix::InternalStateModul middle ("Middle"), leaf ("Leaf");
    owner.attachToMaster (middle);
    middle.attachToMaster (leaf);

    leaf.notifyChanged ({});
    leaf.notifyChanged ("Zoom");
    middle.notifyChanged ({});

    // An empty name is replaced by the name of the module that reported, and the leaf's reports
    // pass through middle to reach the owner.
    EXPECT_EQ (owner.names, juce::StringArray ({ "Leaf", "Zoom", "Middle" }));
}

TEST (InternalStateModul, OwnerLinksFollowAttachingAndDestruction)
{
    brelix::InternalStateModul first ("First"), second ("Second");
    auto sub = std::make_unique<brelix::InternalStateModul> ("Sub");

    first.attachToMaster (*sub);
    EXPECT_EQ (sub->getOwner(), &first);

    // Attaching to another owner moves the sub-module and updates its owner link.
    second.attachToMaster (*sub);
    EXPECT_EQ (sub->getOwner(), &second);
    EXPECT_TRUE (first.getSubModules().isEmpty()) << "attaching elsewhere leaves the old list";

    sub.reset();
    EXPECT_TRUE (second.getSubModules().isEmpty()) << "a destroyed sub-module leaves its owner's list";

    // An owner destroyed first unlinks its sub-modules, which then die without reaching it.
    brelix::InternalStateModul survivor ("Survivor");
    {
        brelix::InternalStateModul shortLived ("ShortLived");
        // Here survivor is the sub-module, and shortLived is its owner.
        shortLived.attachToMaster (survivor);
    }
    EXPECT_EQ (survivor.getOwner(), nullptr);
}
} // namespace
