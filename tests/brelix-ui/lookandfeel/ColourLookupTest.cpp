/*
 * Tests findColourWithFallbacks, which walks a list of colour ids in order and returns the first
 * colour that the component or the look-and-feel it uses has specified, or else the fallback. The
 * fixture gives a parent a LookAndFeel_V4 and colours of its own, with the tested component as its
 * child, so each case can tell apart colours set on the component, on the parent and on the
 * inherited look-and-feel.
 */
#include "brelix-ui/lookandfeel/ColourLookup.h"

#include <gtest/gtest.h>

namespace
{
// Colour ids of no JUCE widget, so the default look-and-feel knows none of them.
enum TestColourIds
{
    ownId = 0x7b00001,
    parentOnlyId,
    parentAndLookAndFeelId,
    lookAndFeelOnlyId,
    unknownId
};

const juce::Colour ownColour (0xff102030), parentColour (0xff405060), lookAndFeelColour (0xff708090),
    lookAndFeelOwnColour (0xffa0b0c0), fallback (0xff123456);

struct LookupCase
{
    const char* name;
    juce::Array<int> ids;
    bool withComponent;
    juce::Colour expected;
};

class ColourLookup : public testing::TestWithParam<LookupCase>
{
protected:
    // The parent and the look-and-feel both specify parentAndLookAndFeelId, and the component and
    // the look-and-feel both specify ownId, so the cases show which source wins; the component
    // reaches the look-and-feel only through its parent.
    ColourLookup()
    {
        lookAndFeel.setColour (parentAndLookAndFeelId, lookAndFeelColour);
        lookAndFeel.setColour (lookAndFeelOnlyId, lookAndFeelColour);
        lookAndFeel.setColour (ownId, lookAndFeelOwnColour);
        parent.setLookAndFeel (&lookAndFeel);
        parent.setColour (parentOnlyId, parentColour);
        parent.setColour (parentAndLookAndFeelId, parentColour);
        parent.addChildComponent (component);
        component.setColour (ownId, ownColour);
    }

    // Clears the parent's look-and-feel so that no component still refers to it when the members
    // are destroyed.
    ~ColourLookup() override { parent.setLookAndFeel (nullptr); }

    juce::LookAndFeel_V4 lookAndFeel;
    juce::Component parent, component;
};

TEST_P (ColourLookup, TakesTheFirstIdTheComponentOrItsLookAndFeelSpecifies)
{
    const auto& c = GetParam();
    // With no component, neither the component's colours nor its parent's look-and-feel can be
    // reached, as the last case shows.
    juce::Component::SafePointer<juce::Component> pointer (c.withComponent ? &component : nullptr);
    EXPECT_EQ (findColourWithFallbacks (pointer, c.ids, fallback), c.expected);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, ColourLookup,
    testing::Values (
        LookupCase { "emptyList", {}, true, fallback },
        LookupCase { "ownIdBeatsTheLookAndFeel", { ownId }, true, ownColour },
        LookupCase { "parentOnlyIsSkipped", { parentOnlyId }, true, fallback },
        LookupCase { "parentOnlyThenOwn", { parentOnlyId, ownId }, true, ownColour },
        LookupCase {
            "parentAndLookAndFeelTakesTheLookAndFeels", { parentAndLookAndFeelId }, true, lookAndFeelColour },
        LookupCase { "lookAndFeelOnly", { unknownId, lookAndFeelOnlyId }, true, lookAndFeelColour },
        LookupCase {
            "listOrderBeatsWhereTheColourLives", { lookAndFeelOnlyId, ownId }, true, lookAndFeelColour },
        LookupCase {
            "emptyPointerIgnoresTheComponentsLookAndFeel", { ownId, lookAndFeelOnlyId }, false, fallback }),
    [] (const testing::TestParamInfo<LookupCase>& info) { return std::string (info.param.name); });

TEST (ColourLookupDefault, EmptyPointerUsesJucesDefaultLookAndFeel)
{
    const auto& defaultLookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    // The test only means something if JUCE's default look-and-feel specifies this id.
    ASSERT_TRUE (defaultLookAndFeel.isColourSpecified (juce::Label::textColourId));

    EXPECT_EQ (findColourWithFallbacks (nullptr, { unknownId, juce::Label::textColourId }, fallback),
               defaultLookAndFeel.findColour (juce::Label::textColourId));
}
} // namespace
