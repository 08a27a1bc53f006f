/*
 * Tests Section, the node of the layout tree. They cover path lookup and the size limits a section
 * reports from its own settings, its children, its margin and its padding. They also cover
 * visibility, tree edits and layout callbacks. The remaining tests bind juce components to
 * sections: each bound component is placed on the root's component in tree order, follows its
 * section's bounds minus the margin, and is deleted only when the section owns it. Children are
 * created through addSection, which returns a pointer to a child held by its parent.
 */
#include "brelix-ui/layout/Section.h"

#include "brelix-ui/layout/BasicArranger.h"

#include "support/ComponentPixels.h"

#include "brelix-ui/layout/LayoutDebugCapture.h"
#include "brelix-ui/layout/LayoutPrinters.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
using brelix::Layout::Axis;
using brelix::Layout::BasicArranger;
using brelix::Layout::Section;
using brelix::Layout::SizeLimits;
using brelix::Layout::Visibility;
using Range = SizeLimits::Range;

// Used to check that margins at the int limit saturate instead of overflowing.
constexpr auto intMax = std::numeric_limits<int>::max();

//==============================================================================
/*  root
    ├─ A
    │  ├─ B
    │  ├─ ""      (empty name)
    │  │  └─ B
    │  ├─ X       (first X in pre-order, no Y below)
    │  └─ X
    │     └─ Y
    └─ X
*/
struct PathTree
{
    // Builds the tree drawn above. The two X sections under A and the unnamed section test the
    // lookup rules for repeated and empty names.
    PathTree()
    {
        a = root.addSection ("A");
        ab = a->addSection ("B");
        unnamed = a->addSection ("");
        unnamedB = unnamed->addSection ("B");
        ax1 = a->addSection ("X");
        ax2 = a->addSection ("X");
        ax2y = ax2->addSection ("Y");
        x = root.addSection ("X");
    }

    Section root { "root" };
    Section *a, *ab, *unnamed, *unnamedB, *ax1, *ax2, *ax2y, *x;
};

TEST (Section, Paths)
{
    PathTree t;

    // The root's path is empty and no path includes the root's own name, so A's path is "A".
    EXPECT_EQ (t.root.getPath(), "");
    EXPECT_EQ (t.a->getPath(), "A");
    EXPECT_EQ (t.ab->getPath(), "A/B");
    EXPECT_EQ (t.ax2y->getPath(), "A/X/Y");

    struct Row
    {
        Section* from;
        const char* path;
        Section* expected;
    };

    const Row rows[] = {
        { &t.root, "", &t.root },
        { &t.root, "/", &t.root },
        { &t.root, "//", &t.root },
        { t.ab, "", t.ab },
        { &t.root, "A", t.a },
        { &t.root, "A/", t.a },
        { &t.root, "/A/B/", t.ab },
        { &t.root, "A//B", t.unnamedB },
        { &t.root, "a", nullptr },
        { &t.root, "A/Q", nullptr },
        { &t.root, "A/X/Y", nullptr }, // the first child named X decides
        { &t.root, "*/X", t.ax1 },
        { &t.root, "*/B", t.ab },
        { &t.root, "*/Y", t.ax2y },
        { &t.root, "*/X/Y", nullptr }, // the first X found lacks Y, its later namesake is not tried
        { &t.root, "*/Q", nullptr },
        { t.ax1, "*/X", t.ax1 },
        { t.ax2, "*/X", t.ax2 },
        { t.x, "*/X", t.x },
        { t.ab, "..", t.a },
        { t.ab, "../X", t.ax1 },
        { t.ab, "../..", &t.root },
        { t.ax2y, "../../B", t.ab },
        { &t.root, "..", nullptr },
        { &t.root, "../A", nullptr },
    };

    for (const auto& row : rows)
    {
        // The trace names both the start section and the path being searched.
        SCOPED_TRACE ("from '" + row.from->getPath().toStdString() + "' path '" + row.path + "'");
        EXPECT_EQ (row.from->findSection (row.path), row.expected);
    }
}

TEST (Section, GetSectionReportsMisses)
{
    PathTree t;
    test_support::LayoutDebugCapture capture;

    // A hit writes nothing, so the capture must still be empty before the misses.
    EXPECT_EQ (t.root.getSection ("A/B"), t.ab);
    EXPECT_TRUE (capture.lines.isEmpty());

    EXPECT_EQ (t.root.getSection ("Q"), nullptr);
    EXPECT_EQ (t.ab->getSection ("Q"), nullptr);

    // One line per miss. Only the miss that starts below the root adds ", starting from" and the
    // start section's path.
    ASSERT_EQ (capture.lines.size(), 2);
    EXPECT_EQ (capture.lines[0], "brelix::Layout::Section: path 'Q' could not be found!");
    EXPECT_EQ (capture.lines[1],
               "brelix::Layout::Section: path 'Q' could not be found, starting from 'A/B'!");
}

//==============================================================================
// A parent with one child of width range (20, 80) and height range (5, 60).
std::unique_ptr<Section> makeParentOfOne()
{
    // Fixes one child's ranges at width (20, 80) and height (5, 60), which the limit tests combine
    // with the parent's own settings.
    auto parent = std::make_unique<Section> ("parent");
    auto* child = parent->addSection ("child");
    child->setMinWidth (20);
    child->setMaxWidth (80);
    child->setMinHeight (5);
    child->setMaxHeight (60);
    return parent;
}

TEST (Section, ChildrenLimitsFlags)
{
    // The width setters keep the children's limits in play...
    auto parent = makeParentOfOne();
    // The parent's own fixed 100 is brought into the child's width range and comes out as (80,
    // 80), while the height, set nowhere on the parent, is the child's (5, 60).
    parent->setWidth (100);
    auto limits = parent->getSizeLimits();
    EXPECT_EQ (limits.getRange (Axis::width), (Range { 80, 80 }));
    EXPECT_EQ (limits.getRange (Axis::height), (Range { 5, 60 }));

    // ...the height setters ignore them.
    parent = makeParentOfOne();
    // A height setter turns following the children off on both axes, so the width falls back to
    // the parent's own unset range (0, 999999).
    parent->setHeight (100);
    limits = parent->getSizeLimits();
    EXPECT_EQ (limits.getRange (Axis::width), (Range { 0, 999999 }));
    EXPECT_EQ (limits.getRange (Axis::height), (Range { 100, 100 }));

    // With one flag on, that axis follows the children and the other is the own range.
    parent->setLimitsFromChildren (true, Axis::width);
    limits = parent->getSizeLimits();
    EXPECT_EQ (limits.getRange (Axis::width), (Range { 20, 80 }));
    EXPECT_EQ (limits.getRange (Axis::height), (Range { 100, 100 }));

    // The flag of an axis setter follows its axis.
    parent->setDimensionLimit (Axis::height, true, 200);
    EXPECT_FALSE (parent->getLimitsFromChildren (Axis::width));
    parent->setRelativeDimensionLimit (Axis::width, true, 0.5f);
    EXPECT_TRUE (parent->getLimitsFromChildren (Axis::height));
}

TEST (Section, SizeLimitsWithMarginAndPadding)
{
    // juce::BorderSize takes top, left, bottom, right. The width therefore adds 2 + 4 of padding
    // and 20 + 40 of margin, 86 to 146 in all, and the height adds 1 + 3 and 10 + 30.
    auto parent = makeParentOfOne();
    parent->setPadding ({ 1, 2, 3, 4 });
    parent->setMargin ({ 10, 20, 30, 40 });
    auto limits = parent->getSizeLimits();
    EXPECT_EQ (limits.getRange (Axis::width), (Range { 20 + 6 + 60, 80 + 6 + 60 }));
    EXPECT_EQ (limits.getRange (Axis::height), (Range { 5 + 4 + 40, 60 + 4 + 40 }));

    // A negative size is stored as set and reported as nothing.
    Section leaf ("leaf");
    // The absolute range keeps the -5 that was set, while getSizeLimits clamps it to 0.
    leaf.setSize (-5, 10);
    EXPECT_EQ (leaf.getLimits().getAbsoluteRange (Axis::width), (Range { -5, -5 }));
    EXPECT_EQ (leaf.getSizeLimits().getRange (Axis::width), (Range { 0, 0 }));

    // Margins near the int limit saturate instead of wrapping around.
    leaf.setMargin ({ intMax, intMax, intMax, intMax });
    // Four intMax margins would overflow when added, so the sum is held at intMax; the content
    // width saturates the same way.
    limits = leaf.getSizeLimits();
    EXPECT_EQ (limits.getRange (Axis::height), (Range { intMax, intMax }));
    parent->setMargin ({ intMax, intMax, intMax, intMax });
    EXPECT_EQ (parent->getSizeLimits().getRange (Axis::width), (Range { intMax, intMax }));
    parent->setBounds ({ 0, 0, 100, 100 });
    EXPECT_EQ (parent->getContentBounds().getWidth(), intMax);
}

TEST (Section, AbsoluteSettersClearTheRelativeLimitsTheyOverwrite)
{
    Section s ("s");
    // A relative size sets both the minimum and the maximum; the height's 2.0 comes back as 1.0.
    s.setRelativeSize (0.5f, 2.0f);
    EXPECT_EQ (s.getLimits().getRelativeLimit (Axis::height, true), 1.0f);
    s.setMaxWidth (100); // clears only the relative maximum width
    EXPECT_EQ (s.getLimits().getRelativeLimit (Axis::width, true), SizeLimits::unset);
    EXPECT_EQ (s.getLimits().getRelativeLimit (Axis::width, false), 0.5f);
    // Still true because the relative minimum width of 0.5 is left in place.
    EXPECT_TRUE (s.hasRelativeLimit (Axis::width));
}

//==============================================================================
TEST (Section, Visibility)
{
    // A row of three 30-wide children; the middle one is hidden or collapsed.
    struct Row
    {
        // The expected middle and last bounds, and whether the middle's component is visible.
        Visibility visibility;
        juce::Rectangle<int> middle, last;
        bool middleComponentVisible;
    };

    // A hidden middle keeps its 30-wide slot, so the last child stays at x 60. A collapsed middle
    // takes no room: the last child moves to x 30, and the middle shrinks to 0 x 0 at y 5, half of
    // the 10-high row.
    const Row rows[] = {
        { Visibility::hidden, { 30, 0, 30, 10 }, { 60, 0, 30, 10 }, false },
        { Visibility::collapsed, { 30, 5, 0, 0 }, { 30, 0, 30, 10 }, false },
        { Visibility::visible, { 30, 0, 30, 10 }, { 60, 0, 30, 10 }, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE ((int)row.visibility);
        juce::Component host, first, middle, last;
        Section root ("root");
        root.setComponent (&host);
        // The default arranger is a BasicArranger that arranges a column, so a row needs a
        // horizontal orientation.
        dynamic_cast<BasicArranger*> (root.getArranger())
            ->setOrientation (brelix::Layout::Orientation::horizontal);

        Section* sections[3];
        juce::Component* components[] = { &first, &middle, &last };
        for (int i = 0; i < 3; ++i)
        {
            sections[i] = root.addSection (juce::String (i));
            sections[i]->setWidth (30);
            sections[i]->setComponent (components[i]);
        }

        // The first layout runs with all three visible. Checking the component right after
        // setVisibility shows that visibility reaches it without a new layout, and the second
        // setBounds lays the row out with the new visibility.
        root.setBounds ({ 0, 0, 200, 10 });
        sections[1]->setVisibility (row.visibility);
        EXPECT_EQ (middle.isVisible(), row.middleComponentVisible);
        root.setBounds ({ 0, 0, 200, 10 });

        EXPECT_EQ (sections[1]->getBounds(), row.middle);
        EXPECT_EQ (sections[2]->getBounds(), row.last);
        EXPECT_EQ (middle.isVisible(), row.middleComponentVisible);
        // A collapsed section reports (0, 0) so that no space is given to it; a hidden one keeps
        // its 30.
        EXPECT_EQ (sections[1]->getSizeLimits().getRange (Axis::width),
                   (row.visibility == Visibility::collapsed ? Range { 0, 0 } : Range { 30, 30 }));
    }
}

TEST (Section, CollapsedSectionKeepsItsSubtreeAndStillCallsBack)
{
    juce::Component host, own, inner;
    Section root ("root");
    root.setComponent (&host);
    auto* section = root.addSection ("s");
    auto* child = section->addSection ("child");
    section->setComponent (&own);
    child->setComponent (&inner);
    root.setBounds ({ 0, 0, 100, 100 });

    // Recorded before collapsing, to show that layout while collapsed leaves the own component and
    // the child's bounds untouched.
    const auto ownBounds = own.getBounds();
    const auto childBounds = child->getBounds();
    int calls = 0;
    section->addLayoutCallback ([&] (Section&) { ++calls; });

    section->setVisibility (Visibility::collapsed);
    EXPECT_FALSE (inner.isVisible()); // the whole subtree's components are hidden at once

    // A collapsed section keeps the position it is given but takes no size, and it does not lay
    // out its component or children; its callback still runs once.
    section->setBounds ({ 7, 8, 50, 50 });
    EXPECT_EQ (section->getBounds(), juce::Rectangle<int> (7, 8, 0, 0));
    EXPECT_EQ (own.getBounds(), ownBounds);
    EXPECT_EQ (child->getBounds(), childBounds);
    EXPECT_EQ (calls, 1);

    const auto limits = section->getSizeLimits();
    for (const auto axis : { Axis::width, Axis::height })
        EXPECT_EQ (limits.getRange (axis), (Range { 0, 0 }));

    section->setVisibility (Visibility::visible);
    EXPECT_TRUE (inner.isVisible());
}

//==============================================================================
TEST (Section, TreeEdits)
{
    Section root ("root");
    auto* a = root.addSection ("A");
    auto* b = a->addSection ("B");

    // Adding a section to itself or below itself changes nothing.
    EXPECT_EQ (a->addSection (a), a);
    EXPECT_EQ (b->addSection (&root), &root);
    EXPECT_EQ (b->addSection (a), a);
    EXPECT_EQ (root.getSections(), juce::Array<Section*> (a));
    EXPECT_EQ (a->getSections(), juce::Array<Section*> (b));
    EXPECT_EQ (a->getParentSection(), &root);
    EXPECT_EQ (root.getParentSection(), nullptr);

    // Null is returned for a null argument and nothing is added.
    EXPECT_EQ (root.addSection (static_cast<Section*> (nullptr)), nullptr);
    EXPECT_EQ (root.getSections().size(), 1);

    // A section that has a parent moves: it is released, not deleted, by the old one.
    EXPECT_EQ (root.addSection (b), b);
    EXPECT_TRUE (a->getSections().isEmpty());
    EXPECT_EQ (root.getSections(), juce::Array<Section*> (a, b));
    EXPECT_EQ (b->getParentSection(), &root);
    // The path is rebuilt from the new parent.
    EXPECT_EQ (b->getPath(), "B");

    // Removing a section that is not a child does nothing.
    juce::Component host, component;
    root.setComponent (&host);
    b->setComponent (&component);
    // b is the root's child, not a's, so this does nothing, and b's component stays on the host.
    a->removeSection (b);
    EXPECT_EQ (component.getParentComponent(), &host);
    EXPECT_EQ (b->getParentSection(), &root);

    root.removeSection (a);
    EXPECT_EQ (root.getSections(), juce::Array<Section*> (b));
}

TEST (Section, AddingToASizedSectionLaysItOutAgain)
{
    Section root ("root");
    // A section that already has bounds lays its children out again on every add or remove. One
    // child gets all 100 x 40, two children split the column height into 20 each, and after the
    // removal the remaining child takes the whole height back.
    root.setBounds ({ 0, 0, 100, 40 });
    auto* first = root.addSection ("first");
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (0, 0, 100, 40));

    auto* second = root.addSection ("second");
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (0, 0, 100, 20));
    EXPECT_EQ (second->getBounds(), juce::Rectangle<int> (0, 20, 100, 20));

    root.removeSection (first);
    EXPECT_EQ (second->getBounds(), juce::Rectangle<int> (0, 0, 100, 40));
}

TEST (Section, ContentAndPreferredBounds)
{
    Section leaf ("leaf");
    leaf.setMargin ({ 5, 5, 5, 5 });
    leaf.setBounds ({ 3, 4, 30, 20 });
    EXPECT_EQ (leaf.getContentBounds(), juce::Rectangle<int> (0, 0, 30, 20)); // a leaf's size, no margin

    Section parent ("parent");
    parent.setMargin ({ 1, 2, 3, 4 });
    parent.setPadding ({ 10, 20, 30, 40 });
    auto* a = parent.addSection ("a");
    auto* b = parent.addSection ("b");
    // The children are resized after the parent, so the content bounds below come from their 50 x
    // 10 and 40 x 15.
    parent.setBounds ({ 100, 200, 500, 300 });
    a->setBounds ({ 0, 0, 50, 10 });
    b->setBounds ({ 0, 0, 40, 15 });

    // A column: the children's heights add up, the widest width counts; then margin and padding.
    EXPECT_EQ (parent.getContentBounds(), juce::Rectangle<int> (-22, -11, 50 + 6 + 60, 25 + 4 + 40));
    // Heights 10 + 15 = 25 and widest width 50, plus 6 and 60 across and 4 and 40 down. The origin
    // (-22, -11) is the left and top margin plus padding, 2 + 20 and 1 + 10, negated. The
    // preferred bounds keep the parent's position (100, 200) with the content's 116 x 69 size.
    EXPECT_EQ (parent.getPreferredBounds(), juce::Rectangle<int> (100, 200, 116, 69));
}

//==============================================================================
TEST (Section, Callbacks)
{
    Section s ("s");
    juce::StringArray calls;
    int third = -1;

    // Keys count up from 0 and callbacks run in key order. The third is added during the first
    // layout with key 2, but the second callback removes it before its turn, so it never runs.
    const auto first = s.addLayoutCallback (
        [&] (Section& section)
        {
            calls.add ("first " + section.getName());
            // Added while walking: called in this very walk, since its key is higher.
            if (third < 0)
                third = s.addLayoutCallback ([&] (Section&) { calls.add ("third"); });
        });
    const auto second = s.addLayoutCallback (
        [&] (Section&)
        {
            calls.add ("second");
            s.removeLayoutCallback (third); // removed while walking: not called
        });

    EXPECT_EQ (first, 0);
    EXPECT_EQ (second, 1);

    s.setBounds ({ 0, 0, 10, 10 });
    EXPECT_EQ (calls, juce::StringArray ("first s", "second"));
    EXPECT_EQ (third, 2);

    calls.clear();
    // Only the second callback remains, since the third was removed in the first walk.
    s.removeLayoutCallback (first);
    s.setBounds ({ 0, 0, 10, 10 });
    EXPECT_EQ (calls, juce::StringArray ("second"));
}

//==============================================================================
/** A component that notes its deletion. */
struct Tracked : juce::Component
{
    // Holds a reference to the caller's flag, so the flag must outlive the component.
    explicit Tracked (bool& deletedFlag) : deleted (deletedFlag) {}
    ~Tracked() override { deleted = true; }
    bool& deleted;
};

TEST (Section, BoundComponentsShareTheRootComponentInTreeOrder)
{
    // Bind the root's, A's, C's and D's components in every order:
    // root ─ A ─┬─ B ─ C
    //           └─ D
    int order[] = { 0, 1, 2, 3 };
    // Starting from the sorted order, next_permutation visits all 24 binding orders. Each
    // iteration builds a fresh tree and checks that, whatever the order, the bound components end
    // up visible on the root's component, with A's before C's and D's as in pre-order.
    do
    {
        juce::Component host, a, c, d;
        Section root ("root");
        auto* sa = root.addSection ("A");
        auto* sb = sa->addSection ("B");
        auto* sc = sb->addSection ("C");
        auto* sd = sa->addSection ("D");

        std::pair<Section*, juce::Component*> bindings[] = {
            { &root, &host }, { sa, &a }, { sc, &c }, { sd, &d }
        };
        juce::String orderText;
        for (auto i : order)
        {
            // Components bound before the root has one are placed on the host once the root's
            // component is bound.
            bindings[i].first->setComponent (bindings[i].second);
            orderText << i;
        }

        SCOPED_TRACE (orderText.toStdString());
        for (auto* component : { &a, &c, &d })
        {
            EXPECT_EQ (component->getParentComponent(), &host);
            EXPECT_TRUE (component->isVisible());
        }
        EXPECT_LT (host.getIndexOfChildComponent (&a), host.getIndexOfChildComponent (&c));
        EXPECT_LT (host.getIndexOfChildComponent (&a), host.getIndexOfChildComponent (&d));
    } while (std::next_permutation (std::begin (order), std::end (order)));
}

TEST (Section, ComponentOwnership)
{
    juce::Component host;
    bool replacedDeleted = false, removedDeleted = false, destroyedDeleted = false, reboundDeleted = false;
    juce::Component foreign;

    {
        Section root ("root");
        root.setComponent (&host);
        auto* s = root.addSection ("s");

        // With ownership true, replacing the component deletes the owned one. setComponent returns
        // the component now bound.
        s->setComponent (new Tracked (replacedDeleted), true);
        EXPECT_EQ (s->setComponent (&foreign), &foreign);
        EXPECT_TRUE (replacedDeleted);

        auto* rebound = new Tracked (reboundDeleted);
        s->setComponent (rebound, true);
        // Binding the same owned component again must not delete it.
        EXPECT_EQ (s->setComponent (rebound, true), rebound);
        EXPECT_FALSE (reboundDeleted);
        EXPECT_EQ (rebound->getParentComponent(), &host);

        auto* removedSection = root.addSection ("removed");
        removedSection->setComponent (new Tracked (removedDeleted), true);
        // Removing a section deletes the component it owns.
        root.removeSection (removedSection);
        EXPECT_TRUE (removedDeleted);

        auto* kept = root.addSection ("kept");
        kept->setComponent (&foreign);
        // This section is destroyed with the root at the end of the scope, taking its owned
        // component with it.
        root.addSection ("destroyed")->setComponent (new Tracked (destroyedDeleted), true);

        // Unbinding neither deletes nor keeps the component on the root's component.
        juce::Component other;
        auto* unbound = root.addSection ("unbound");
        unbound->setComponent (&other, true);
        EXPECT_EQ (unbound->removeComponent(), &other);
        EXPECT_EQ (other.getParentComponent(), nullptr);
        EXPECT_EQ (unbound->getComponent(), nullptr);
    }

    // After the scope, owned components are deleted, while foreign, never owned, is only taken off
    // the host, which is left with no children.
    EXPECT_TRUE (destroyedDeleted);
    EXPECT_TRUE (reboundDeleted);
    EXPECT_EQ (foreign.getParentComponent(), nullptr);
    EXPECT_EQ (host.getNumChildComponents(), 0);
}

TEST (Section, ComponentDeletedElsewhereIsForgotten)
{
    Section s ("s");
    auto* component = new juce::Component();
    // The section notices the deletion, so getComponent returns null and the layout below does not
    // reach the freed component.
    s.setComponent (component, true);
    delete component;
    EXPECT_EQ (s.getComponent(), nullptr);
    s.setBounds ({ 0, 0, 10, 10 }); // must not touch the deleted component
}

TEST (Section, ComponentFollowsTheSection)
{
    juce::Component host, component;
    Section root ("root");
    root.setComponent (&host);
    auto* s = root.addSection ("s");
    s->setMargin ({ 1, 2, 3, 4 });
    s->setComponent (&component);

    int calls = 0;
    s->addLayoutCallback ([&] (Section&) { ++calls; });

    s->setBounds ({ 10, 20, 100, 50 });
    // Margin {1, 2, 3, 4} is top, left, bottom, right. That gives x 10 + 2, y 20 + 1, width 100 -
    // 2 - 4 = 94 and height 50 - 1 - 3 = 46.
    EXPECT_EQ (component.getBounds(), juce::Rectangle<int> (12, 21, 94, 46));
    EXPECT_EQ (calls, 1);

    // Resizing the component lays the section out in its bounds plus the margin.
    component.setBounds (12, 21, 50, 30);
    // The section becomes the component's bounds grown by the margin: 50 + 6 by 30 + 4, placed at
    // 12 - 2 and 21 - 1.
    EXPECT_EQ (s->getBounds(), juce::Rectangle<int> (10, 20, 56, 34));
    EXPECT_EQ (calls, 2);

    // So does updateLayout(), without shrinking the component each time.
    s->updateLayout();
    s->updateLayout();
    EXPECT_EQ (component.getBounds(), juce::Rectangle<int> (12, 21, 50, 30));
    EXPECT_EQ (s->getBounds(), juce::Rectangle<int> (10, 20, 56, 34));

    // A margin larger than the rectangle: JUCE makes the component 0 wide, the section keeps what it got.
    calls = 0;
    s->setMargin ({ 40, 40, 40, 40 });
    // 60 minus 80 of margin leaves nothing, so the component sits at (40, 40) with zero size while
    // the section keeps all 60 x 60.
    s->setBounds ({ 0, 0, 60, 60 });
    EXPECT_EQ (s->getBounds(), juce::Rectangle<int> (0, 0, 60, 60));
    EXPECT_EQ (component.getBounds(), juce::Rectangle<int> (40, 40, 0, 0));
    EXPECT_EQ (calls, 1);

    // Without a component, updateLayout() sizes the section to its content.
    Section loose ("loose");
    // With no component, updateLayout keeps the position (5, 6) and takes the child's 30 x 40 as
    // the size.
    loose.setBounds ({ 5, 6, 0, 0 });
    loose.addSection ("child")->setBounds ({ 0, 0, 30, 40 });
    loose.updateLayout();
    EXPECT_EQ (loose.getBounds(), juce::Rectangle<int> (5, 6, 30, 40));
}

TEST (Section, ComponentVisibilityFollowsTheSectionWhenAdded)
{
    juce::Component host, component;
    Section root ("root");
    auto* s = root.addSection ("s");
    s->setVisibility (Visibility::hidden);
    s->setComponent (&component);
    // The hidden section's component still goes onto the host, but it stays invisible.
    root.setComponent (&host); // adds the component, made visible, to the host

    EXPECT_EQ (component.getParentComponent(), &host);
    EXPECT_FALSE (component.isVisible());
}

/** A box filled with one colour. */
struct Box : juce::Component
{
    explicit Box (juce::Colour c) : colour (c) {}
    // Fills its whole area, so a sampled pixel shows which component covers it.
    void paint (juce::Graphics& g) override { g.fillAll (colour); }
    juce::Colour colour;
};

TEST (Section, BoundComponentsDrawWhereTheirSectionsAre)
{
    // root (padding 10), a row: a red box 60 wide, then a green box (margin 5) holding a row with a
    // blue strip at most 20 high, justified to the bottom.
    Box host (juce::Colours::white), red (juce::Colours::red), green (juce::Colours::green),
        blue (juce::Colours::blue);
    host.setSize (200, 100);

    Section root ("root");
    root.setComponent (&host);
    root.setPadding ({ 10, 10, 10, 10 });
    dynamic_cast<BasicArranger*> (root.getArranger())
        ->setOrientation (brelix::Layout::Orientation::horizontal);

    auto* left = root.addSection ("left");
    left->setWidth (60);
    left->setComponent (&red);

    auto* right = root.addSection ("right");
    right->setMargin ({ 5, 5, 5, 5 });
    // Fill the row's height, not just the strip's.
    right->setLimitsFromChildren (false); // fill the row's height, not just the strip's
    dynamic_cast<BasicArranger*> (right->getArranger())
        ->setOrientation (brelix::Layout::Orientation::horizontal);
    right->setComponent (&green);
    auto* strip = right->addSection ("strip");
    strip->setMaxHeight (20);
    strip->setJustification (juce::Justification::bottomLeft);
    strip->setComponent (&blue);

    root.setBounds ({ 0, 0, 200, 100 }); // binding gave the host the root's bounds, still empty
    // Red: padding 10 on every side, width 60, height 100 - 20 = 80. Green: the row's remaining
    // 120 (from x 70 to 190) minus 5 of margin on each side gives 75, 15, 110 x 70. Blue: at most
    // 20 high and justified to the bottom of green's area, so y = 15 + 70 - 20 = 65, in host
    // coordinates because every bound component sits on the host.
    EXPECT_EQ (red.getBounds(), juce::Rectangle<int> (10, 10, 60, 80));
    EXPECT_EQ (green.getBounds(), juce::Rectangle<int> (75, 15, 110, 70));
    EXPECT_EQ (blue.getBounds(), juce::Rectangle<int> (75, 65, 110, 20));

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        // Painting at scales 1 and 2, with coordinates scaled and rounded, checks the same layout
        // points at both resolutions.
        const auto image = test_support::paintToImage (host, scale);
        test_support::saveSnapshot (image, "layout-section-boxes-" + juce::String (scale, 0));

        const auto expectAt = [&] (int x, int y, juce::Colour colour)
        {
            EXPECT_TRUE (test_support::pixelNear (image, juce::roundToInt (x * scale),
                                                  juce::roundToInt (y * scale), colour));
        };
        expectAt (5, 50, juce::Colours::white); // the padding
        expectAt (40, 50, juce::Colours::red);
        expectAt (72, 50, juce::Colours::white); // the margin
        expectAt (130, 40, juce::Colours::green);
        expectAt (130, 75, juce::Colours::blue); // in front of its section's parent's component
        // Green ends at y 85, so y 88 lies in the right section's bottom margin, which shows the
        // host's white.
        expectAt (130, 88, juce::Colours::white);
    }
}
} // namespace
