#pragma once

#include "brelix-ui/layout/MarkupToken.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace brelix::Layout
{
/** Resolves the symbols of a markup expression to the expressions in the constants' texts.

    A symbol that is not a constant, or whose text is not an expression, throws
    std::invalid_argument with the symbol as its text; juce::Expression lets it through to the
    caller. One scope serves one evaluation: it resolves a bounded number of references in all.
*/
class ConstantsScope : public juce::Expression::Scope
{
public:
    explicit ConstantsScope (const MarkupConstants& constantsToUse) : constants (&constantsToUse) {}

    juce::Expression getSymbolValue (const juce::String& symbol) const override;

    /** Longer expression texts are refused as unparsable: juce::Expression's parser recurses per
        bracket and sign, and its evaluation and clean-up per operator, without a limit. */
    static constexpr size_t maxExpressionLength = 256;

    /** References one evaluation resolves at most. Far below juce::Expression's own limit of 256,
        under which a long self-referencing constant already exhausts the stack. */
    static constexpr int maxReferences = 32;

private:
    const MarkupConstants* constants;
    mutable int references = 0;
};

/** Evaluates the expressions among value tokens and replaces each word that names a constant by the
    tokens of the constant's text, recursively; every problem is reported. */
std::vector<Token> expandConstants (const std::vector<Token>& tokens, const MarkupConstants& constants);
} // namespace brelix::Layout
