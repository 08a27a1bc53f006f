/*
 * Checks that each brx style identifier's text is its own qualified name. It also checks that an
 * Identifier rebuilt from that text finds a property set through the original, since JUCE
 * identifiers with equal text compare equal.
 */
#include "brelix-ui/lookandfeel/StyleIdentifiers.h"

#include <gtest/gtest.h>

TEST (StyleIdentifiers, TextsAreTheQualifiedNamesAndCopiesMatch)
{
    const std::pair<const juce::Identifier*, const char*> table[] = {
        { &brx::FontNameId, "brx::FontNameId" },
        { &brx::FontTypefaceNameId, "brx::FontTypefaceNameId" },
        { &brx::roundedOutlineCornerRadiusInPx, "brx::roundedOutlineCornerRadiusInPx" },
        { &brx::ShadowWidthInPxId, "brx::ShadowWidthInPxId" },
        { &brx::OnTextId, "brx::OnTextId" },
        { &brx::OffTextId, "brx::OffTextId" },
    };

    for (const auto& [identifier, text] : table)
    {
        EXPECT_EQ (identifier->toString(), juce::String (text));
        // Another module's copy made from the same text reads the same property.
        juce::NamedValueSet properties;
        properties.set (*identifier, 1);
        EXPECT_TRUE (properties.contains (juce::Identifier (text))) << text;
    }
}
