/*
 * Tests for the layout markup attributes. Each case runs markup through MarkupRun with two named
 * constants, compares the warnings and errors it logs, and checks section A's resulting state. The
 * small helpers read a section's absolute and relative ranges, its border sides and its
 * BasicArranger. Two further tests measure the gaps that childSpacerSize produces between
 * children. They also apply arranger attributes straight from the attribute table to a section
 * that has no arranger.
 */
#include "brelix-ui/layout/Attributes.h"

#include "brelix-ui/layout/BasicArranger.h"
#include "brelix-ui/layout/Section.h"

#include "brelix-ui/layout/LayoutPrinters.h"
#include "brelix-ui/layout/MarkupRun.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using brelix::Layout::Axis;
using brelix::Layout::BasicArranger;
using brelix::Layout::Section;
using brelix::Layout::SizeLimits;
using brelix::Layout::Visibility;
using test_support::markupError;
using test_support::MarkupRun;
using test_support::markupWarning;
using Range = SizeLimits::Range;
using Lines = std::vector<std::string>;

// A value that names one of these constants is replaced by its text: height=h reads "12px".
const std::map<std::string, std::string> constants { { "h", "12px" }, { "pair", "[4 2]" } };

Range absolute (const Section& s, Axis axis)
{
    return s.getLimits().getAbsoluteRange (axis);
}

std::pair<float, float> relative (const Section& s, Axis axis)
{
    const auto range = s.getLimits().getRelativeRange (axis);
    return { range.minimum, range.maximum };
}

// The sides come out in the order top, left, bottom, right, which is also the order of
// juce::BorderSize's constructor.
std::tuple<int, int, int, int> sides (const juce::BorderSize<int>& border)
{
    return { border.getTop(), border.getLeft(), border.getBottom(), border.getRight() };
}

// The dynamic_cast to a reference throws std::bad_cast when the arranger is not a BasicArranger.
const BasicArranger& arrangerOf (const Section& s)
{
    return dynamic_cast<const BasicArranger&> (*s.getArranger());
}

// One markup text, the exact log lines it should produce, and a check run on the section named
// "A".
struct AttributeCase
{
    std::string markup;
    Lines lines;
    std::function<void (const Section&)> check;
};

TEST (Attributes, ReadValuesAndSetTheLastNamedSection)
{
    const auto widthIs = [] (int minimum, int maximum) {
        return [=] (const Section& a) {
            EXPECT_EQ (absolute (a, Axis::width), (Range { minimum, maximum }));
        };
    };
    const auto marginIs = [] (std::tuple<int, int, int, int> expected)
    { return [=] (const Section& a) { EXPECT_EQ (sides (a.getMargin()), expected); }; };
    // The default width range. Cases whose error stops the attribute from being applied expect
    // this, while cases where a failed parse still writes 0 expect widthIs (0, 0).
    const auto untouchedWidth = widthIs (0, SizeLimits::unlimited);

    // Some cases need care. A count error on width=[10 20] still applies the first element.
    // margin=[4 2] sets left and right to 4 and top and bottom to 2. Justification flags follow
    // juce: centredLeft is left 1 plus verticallyCentred 32, giving 33, and 36 is centred. An
    // invalid keyword resets justification to 0 and visibility to visible, but arrange and
    // childSpacerPlacement keep their earlier value. A missing value leaves the earlier setting.
    const std::vector<AttributeCase> cases {
        // Numbers: what the stream reads, with a warning when the text is not how it writes the number.
        { "A height=12px",
          { markupWarning (1, "value '12px' may be parsed incorrectly to (int)12") },
          [] (const Section& a) {
              // "12px" is read as 12 and the rest is dropped. The warning reports that the text is
              // not how 12 is written.
              EXPECT_EQ (absolute (a, Axis::height), (Range { 12, 12 }));
          } },
        { "A\nheight=h",
          { markupWarning (2, "value '12px' (constant 'h') may be parsed incorrectly to (int)12") },
          [] (const Section& a) {
              EXPECT_EQ (absolute (a, Axis::height), (Range { 12, 12 }));
          } },
        { "A width=007",
          { markupWarning (1, "value '007' may be parsed incorrectly to (int)7") },
          widthIs (7, 7) },
        { "A width=<1000000>",
          { markupWarning (1, "value '1e+06' may be parsed incorrectly to (int)1") },
          widthIs (1, 1) },
        { "A width=abc", { markupError (1, "value 'abc' could not be parsed as int") }, widthIs (0, 0) },
        { "A width=99999999999",
          { markupError (1, "value '99999999999' could not be parsed as int") },
          widthIs (0, 0) },
        { "A minRelativeWidth=0.50",
          { markupWarning (1, "value '0.50' may be parsed incorrectly to (float)0.5") },
          [] (const Section& a)
          { EXPECT_EQ (relative (a, Axis::width), std::make_pair (0.5f, SizeLimits::unset)); } },
        { "A relativeHeight=x",
          { markupError (1, "value 'x' could not be parsed as float") },
          [] (const Section& a) { EXPECT_EQ (relative (a, Axis::height), std::make_pair (0.0f, 0.0f)); } },
        // Vectors and counts.
        { "A width=[10]", {}, widthIs (10, 10) },
        { "A width=[10 20]", { markupError (1, "invalid element count for 'width'") }, widthIs (10, 10) },
        { "A width=[]", { markupError (1, "invalid element count for 'width'") }, untouchedWidth },
        { "A width=<2>", {}, widthIs (2, 2) },
        { "A width==",
          { markupError (1, "unexpected '='"), markupError (1, "expected scalar"),
            markupError (1, "value '=' could not be parsed as int") },
          widthIs (0, 0) },
        { "A width=[1 2 3\n",
          { markupWarning (1, "missing closing ']'"),
            markupError (1, "one or more closing parentheses were missing"),
            markupError (1, "expected square brackets"),
            markupError (1, "invalid element count for 'width'") },
          untouchedWidth },
        { "A margin=[3 1 2 1]", {}, marginIs ({ 3, 1, 2, 1 }) },
        { "A margin=[4 2]", {}, marginIs ({ 2, 4, 2, 4 }) },
        { "A margin=5", {}, marginIs ({ 5, 5, 5, 5 }) },
        { "A margin=[1 2 3]",
          { markupError (1, "invalid element count for 'margin'") },
          marginIs ({ 0, 0, 0, 0 }) },
        { "A padding=pair",
          {},
          [] (const Section& a) { EXPECT_EQ (sides (a.getPadding()), std::make_tuple (2, 4, 2, 4)); } },
        // Sizes, with the children-limits flags each family sets.
        { "A minSize=[200 80] maxSize=[100 50]",
          {},
          [] (const Section& a)
          {
              // A maximum below the minimum pulls the minimum down to it: 200 and 80 become 100
              // and 50. Both axes then stop taking limits from the children.
              EXPECT_EQ (absolute (a, Axis::width), (Range { 100, 100 }));
              EXPECT_EQ (absolute (a, Axis::height), (Range { 50, 50 }));
              EXPECT_FALSE (a.getLimitsFromChildren (Axis::width));
              EXPECT_FALSE (a.getLimitsFromChildren (Axis::height));
          } },
        { "A size=40",
          {},
          [] (const Section& a)
          {
              // A single value sets both the width and the height to the same fixed range.
              EXPECT_EQ (absolute (a, Axis::width), (Range { 40, 40 }));
              EXPECT_EQ (absolute (a, Axis::height), (Range { 40, 40 }));
          } },
        { "A size=[1 2 3]", { markupError (1, "invalid element count for 'size'") }, widthIs (0, 0) },
        { "A maxRelativeSize=[0.25 2]",
          {},
          [] (const Section& a)
          {
              // The relative maximum of 2 for the height is kept at 1.0, while 0.25 is stored as
              // given.
              EXPECT_EQ (relative (a, Axis::width), std::make_pair (SizeLimits::unset, 0.25f));
              EXPECT_EQ (relative (a, Axis::height), std::make_pair (SizeLimits::unset, 1.0f));
          } },
        { "A maxHeight=30 maxWidth=20",
          {},
          [] (const Section& a)
          {
              EXPECT_EQ (absolute (a, Axis::height), (Range { 0, 30 }));
              EXPECT_EQ (absolute (a, Axis::width), (Range { 0, 20 }));
              // Setting only a maximum leaves that axis still taking its limits from the children.
              EXPECT_TRUE (a.getLimitsFromChildren (Axis::height));
          } },
        { "A relativeWidth=0.3 minRelativeHeight=0.1",
          {},
          [] (const Section& a)
          {
              // relativeWidth fixes both ends of the relative range. minRelativeHeight sets only
              // the lower end and leaves the upper one unset.
              EXPECT_EQ (relative (a, Axis::width), std::make_pair (0.3f, 0.3f));
              EXPECT_EQ (relative (a, Axis::height), std::make_pair (0.1f, SizeLimits::unset));
              EXPECT_FALSE (a.getLimitsFromChildren (Axis::width));
          } },
        // Keywords.
        { "A justification=centredLeft",
          {},
          [] (const Section& a) { EXPECT_EQ (a.getJustification().getFlags(), 33); } },
        { "A justification=middle",
          { markupError (1, "invalid value 'middle' for juce::Justification") },
          [] (const Section& a) { EXPECT_EQ (a.getJustification().getFlags(), 0); } },
        { "A justification",
          { markupError (1, "invalid element count for juce::Justification") },
          [] (const Section& a) { EXPECT_EQ (a.getJustification().getFlags(), 36); } },
        { "A justification=[left]",
          { markupError (1, "invalid element count for juce::Justification"),
            markupError (1, "invalid value '[' for juce::Justification") },
          [] (const Section& a) { EXPECT_EQ (a.getJustification().getFlags(), 0); } },
        { "A visibility=collapsed",
          {},
          [] (const Section& a) { EXPECT_EQ (a.getVisibility(), Visibility::collapsed); } },
        { "A visibility=hidden visibility=gone",
          { markupError (1, "invalid value 'gone' for brelix::Layout::Visibility") },
          [] (const Section& a) { EXPECT_EQ (a.getVisibility(), Visibility::visible); } },
        { "A visibility=hidden visibility",
          { markupError (1, "invalid element count for brelix::Layout::Visibility") },
          [] (const Section& a) { EXPECT_EQ (a.getVisibility(), Visibility::hidden); } },
        // The arranger.
        { "A arrange=horizontal",
          {},
          [] (const Section& a)
          { EXPECT_EQ (arrangerOf (a).getOrientation(), brelix::Layout::Orientation::horizontal); } },
        { "A arrange=horizontal arrange=diagonal",
          { markupError (1, "invalid value 'diagonal' for 'arrange'") },
          [] (const Section& a)
          { EXPECT_EQ (arrangerOf (a).getOrientation(), brelix::Layout::Orientation::horizontal); } },
        { "A arrange",
          { markupError (1, "invalid element count for 'arrange'") },
          [] (const Section& a)
          { EXPECT_EQ (arrangerOf (a).getOrientation(), brelix::Layout::Orientation::vertical); } },
        { "A childSpacerPlacement=[before after]",
          {},
          [] (const Section& a) { EXPECT_EQ (arrangerOf (a).getChildSpacerPlacement(), 6); } },
        { "A childSpacerPlacement=[before sideways]",
          { markupError (1, "invalid value 'sideways' for 'childSpacerPlacement'") },
          [] (const Section& a) { EXPECT_EQ (arrangerOf (a).getChildSpacerPlacement(), 2); } },
        { "A childSpacerPlacement=all childSpacerPlacement",
          { markupError (1, "invalid element count for 'childSpacerPlacement'") },
          [] (const Section& a) { EXPECT_EQ (arrangerOf (a).getChildSpacerPlacement(), 0); } },
        { "A\nchildSpacerSize=[1 2 3]",
          { markupError (2, "invalid element count for 'childSpacerSize'") },
          [] (const Section& a) { EXPECT_EQ (arrangerOf (a).getChildSpacerPlacement(), 0); } },
    };

    // The log lines are compared before the check, so a case reports its parse messages even when
    // the section check fails.
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("markup: " + c.markup);
        MarkupRun run (c.markup, constants);
        EXPECT_EQ (run.lines, c.lines);
        c.check (run.at ("A"));
    }
}

// A has no arrange attribute, so it keeps its default column. The two 10 px children leave 80 px
// free, and the spacer grows only as far as its range allows. "[4 0]" gives a gap of 4, and "0"
// also sets the placement to 0.
TEST (Attributes, ChildSpacerSizeSetsTheGapsBetweenChildren)
{
    // Two 10-pixel children in a column of 100: the spacer takes what its range allows.
    const std::vector<std::tuple<std::string, int, int>> cases {
        { "8", 8, BasicArranger::inBetween },
        { "[4 0]", 4, BasicArranger::inBetween },
        { "0", 0, 0 },
    };

    for (const auto& [value, gap, placement] : cases)
    {
        SCOPED_TRACE ("childSpacerSize=" + value);
        // Each case's value is spliced into the same markup, so only childSpacerSize differs
        // between runs.
        MarkupRun run ("A childSpacerSize=" + value + " { B size=10, C size=10 }");
        EXPECT_TRUE (run.lines.empty());

        auto& a = run.at ("A");
        EXPECT_EQ (arrangerOf (a).getChildSpacerPlacement(), placement);
        // Laying out A in a column 100 px high makes the arranger place B and C.
        a.setBounds ({ 0, 0, 10, 100 });
        // The gap is C's top minus B's bottom.
        EXPECT_EQ (run.at ("A/C").getBounds().getY() - run.at ("A/B").getBounds().getBottom(), gap);
    }
}

// Each name is applied directly from the attribute table to a section whose arranger was removed.
// The only result is a warning, tagged with the line stored in the tokens, 4.
TEST (Attributes, ArrangerAttributesNeedARowOrColumnArranger)
{
    const auto& table = brelix::Layout::getAttributeTable();
    const brelix::Layout::Token value { brelix::Layout::Token::word, "8", 4, {} };

    for (const std::string name : { "arrange", "childSpacerSize", "childSpacerPlacement" })
    {
        Section section ("S");
        section.setArranger (nullptr);

        // Collects the debug lines logged while it exists, which is how the warning is checked
        // here.
        test_support::LayoutDebugCapture capture;
        table.at (name)->apply (section, { brelix::Layout::Token::attributeName, name, 4, {} }, { value });
        EXPECT_EQ (capture.lines, juce::StringArray (markupWarning (
                                      4, "setting '" + name +
                                             "' is only supported if the Section has an arranger of type "
                                             "BasicArranger")));
    }
}

} // namespace
