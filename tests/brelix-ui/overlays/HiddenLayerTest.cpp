/*
 * Tests HiddenLayer, a component that puts itself as an always-on-top, visible child over a parent
 * and passes clicks to its own children only. It deletes itself on a later message-loop turn once
 * it has no children left, whether they were deleted or its parent went first. A SafePointer
 * watches the layer, so each test can see whether it still exists after pending messages are
 * dispatched.
 */
#include "brelix-ui/overlays/HiddenLayer.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using test_support::dispatchPendingMessages;

namespace
{
using LayerPointer = juce::Component::SafePointer<brelix::HiddenLayer>;
} // namespace

TEST (HiddenLayer, SitsOnTopOfItsParentAndLetsOnlyItsChildrenTakeClicks)
{
    juce::Component parent, sibling;
    parent.addAndMakeVisible (sibling);
    LayerPointer layer (new brelix::HiddenLayer (parent));

    // The layer is the last child of its parent, so it is frontmost, even after a later sibling is
    // added.
    EXPECT_EQ (parent.getChildComponent (parent.getNumChildComponents() - 1), layer.getComponent());
    EXPECT_TRUE (layer->isAlwaysOnTop());
    EXPECT_TRUE (layer->isVisible());

    // The flags start opposite to the expected values, so the call must overwrite both.
    bool self = true, children = false;
    layer->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);

    // Added later, a plain sibling still stays below the layer.
    juce::Component late;
    parent.addAndMakeVisible (late);
    EXPECT_EQ (parent.getChildComponent (parent.getNumChildComponents() - 1), layer.getComponent());

    delete layer.getComponent();
}

TEST (HiddenLayer, DeletesItselfOnALaterTurnAfterItsLastChildIsDeleted)
{
    juce::Component parent;
    LayerPointer layer (new brelix::HiddenLayer (parent));
    auto first = std::make_unique<juce::Component>();
    auto second = std::make_unique<juce::Component>();
    layer->addAndMakeVisible (*first);
    layer->addAndMakeVisible (*second);

    first.reset();
    dispatchPendingMessages();
    // After the first child is deleted and messages are dispatched, one child remains, so the
    // layer stays.
    ASSERT_NE (layer, nullptr) << "one child is still in the layer";

    // Removed and added again: still one child to wait for.
    layer->removeChildComponent (second.get());
    layer->addAndMakeVisible (*second);
    second.reset();
    EXPECT_NE (layer, nullptr) << "deleted inside the child's deletion notice";

    dispatchPendingMessages();
    // The layer has gone and has also left its parent.
    EXPECT_EQ (layer, nullptr);
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}

TEST (HiddenLayer, LeavesNothingBehindWhenItsParentGoesFirst)
{
    {
        auto parent = std::make_unique<juce::Component>();
        LayerPointer layer (new brelix::HiddenLayer (*parent));

        parent.reset();
        EXPECT_NE (layer, nullptr) << "deleted inside the parent's deletion notice";
        dispatchPendingMessages();
        EXPECT_EQ (layer, nullptr) << "a layer without children outlived its parent";
    }

    {
        // A popup still open in the layer keeps it until the popup goes.
        auto parent = std::make_unique<juce::Component>();
        LayerPointer layer (new brelix::HiddenLayer (*parent));
        auto popup = std::make_unique<juce::Component>();
        layer->addAndMakeVisible (*popup);

        parent.reset();
        dispatchPendingMessages();
        ASSERT_NE (layer, nullptr);
        // The layer outlives its deleted parent, detached, while it still holds a child.
        EXPECT_EQ (layer->getParentComponent(), nullptr);

        popup.reset();
        dispatchPendingMessages();
        EXPECT_EQ (layer, nullptr);
    }
}
