// Section::applyMarkup: the walk over parsed markup tokens.

#include "brelix-ui/layout/Attributes.h"
#include "brelix-ui/layout/ConstantsScope.h"
#include "brelix-ui/layout/MarkupParser.h"
#include "brelix-ui/layout/Section.h"

#include <limits>
#include <map>

namespace brelix::Layout
{
namespace
{
/** Levels of "{" below the section markup is applied to. Every layout pass recurses per level. */
constexpr size_t maxNesting = 64;

constexpr int valueTypes =
    Token::word | Token::expression | Token::openBracket | Token::closeBracket | Token::equals;

/** The index of the "}" that closes the "{" at index open, or the end. */
size_t findMatchingBrace (const std::vector<Token>& tokens, size_t open)
{
    int depth = 0;
    for (auto i = open; i < tokens.size(); ++i)
    {
        if (tokens[i].type == Token::openBrace)
            ++depth;
        else if (tokens[i].type == Token::closeBrace && --depth == 0)
            return i;
    }
    return tokens.size();
}

/** Stands for the section the markup is applied to, where a token index names a section. */
constexpr auto appliedSection = std::numeric_limits<size_t>::max();

/** One thing the markup asks of the tree: a section to make, an attribute to set or a "{" to refuse. */
struct Step
{
    /** The section-name, attribute-name or "{" token. */
    size_t token = 0;
    /** A section's parent: the section-name token that made it, or appliedSection. */
    size_t parent = appliedSection;
    /** No later section goes into the same parent. */
    bool isLastChild = false;
    /** An attribute's value tokens, constants not yet expanded. */
    std::vector<Token> values {};
};

/** What the walk over the tokens found, in markup order. */
struct Walk
{
    std::vector<Step> steps;
    /** The section the walk ends on. */
    size_t finalLevel = appliedSection;
};

Walk walkTokens (const std::vector<Token>& tokens)
{
    Walk walk;
    // The sections "{" entered, from the applied one down: the walk never leaves its subtree.
    std::vector<size_t> levels { appliedSection };
    auto last = appliedSection;
    // Per parent, the step that adds its latest child so far.
    std::map<size_t, size_t> latestChild;

    for (size_t i = 0; i < tokens.size(); ++i)
    {
        switch (tokens[i].type)
        {
            case Token::sectionName:
            {
                const auto [latest, isFirst] = latestChild.try_emplace (levels.back(), walk.steps.size());
                if (! isFirst)
                {
                    walk.steps[latest->second].isLastChild = false;
                    latest->second = walk.steps.size();
                }

                walk.steps.push_back ({ i, levels.back(), true, {} });
                last = i;
                break;
            }

            case Token::openBrace:
                if (levels.size() > maxNesting)
                {
                    walk.steps.push_back ({ i });
                    i = findMatchingBrace (tokens, i);
                }
                else
                {
                    // Before any section name there is nothing to enter: the applied section stays.
                    levels.push_back (last);
                }
                break;

            case Token::closeBrace:
                if (levels.size() > 1)
                    levels.pop_back();
                break;

            case Token::attributeName:
            {
                Step step { i };
                if (i + 1 < tokens.size() && tokens[i + 1].type == Token::equals)
                {
                    for (++i; i + 1 < tokens.size() && (tokens[i + 1].type & valueTypes) != 0; ++i)
                        step.values.push_back (tokens[i + 1]);
                }
                walk.steps.push_back (std::move (step));
                break;
            }

            default:
                break;
        }
    }

    walk.finalLevel = levels.back();
    return walk;
}
} // namespace

void Section::applyMarkup (const juce::String& markup, const std::map<std::string, std::string>& constants)
{
    applyMarkup (markup.toStdString(), constants);
}

void Section::applyMarkup (const char* markup, const std::map<std::string, std::string>& constants)
{
    applyMarkup (std::string (markup != nullptr ? markup : ""), constants);
}

void Section::applyMarkup (const std::string& markup, const std::map<std::string, std::string>& constants)
{
    auto tokens = tokenize (markup);
    if (tokens.empty())
        return;

    tokens = parseTokens (tokens, false);
    const auto& attributes = getAttributeTable();

    // A parent's layout when its last child is added sees that child as just made, before its
    // attributes and children, and the walk knows which child is last only after passing it: so the
    // tree is built from the walk's steps once the walk is over, in markup order.
    const auto walk = walkTokens (tokens);

    // The section each section-name token made; a parent's step comes before its children's.
    std::vector<Section*> made (tokens.size(), nullptr);
    const auto sectionAt = [&] (size_t name) { return name == appliedSection ? this : made[name]; };
    Section* last = nullptr;

    for (const auto& step : walk.steps)
    {
        const auto& token = tokens[step.token];

        switch (token.type)
        {
            case Token::sectionName:
                last = made[step.token] = new Section (toJuceString (token.text));

                // Each layout of a parent replaces all its subtree's bounds from the one before, so
                // its last is the one that counts: the sizes end as if it had laid out every time.
                if (step.isLastChild)
                    sectionAt (step.parent)->addSection (last);
                else
                    sectionAt (step.parent)->adopt (last);
                break;

            case Token::openBrace:
                reportMarkupProblem ("sections nested deeper than " + std::to_string (maxNesting) + " levels",
                                     token.line, true);
                break;

            case Token::attributeName:
            {
                const auto attribute = attributes.find (token.text);
                if (attribute == attributes.end())
                    reportMarkupProblem ("unknown attribute '" + token.text + "'", token.line, false);
                else if (last != nullptr)
                    attribute->second->apply (*last, token, expandConstants (step.values, constants));
                break;
            }

            default:
                break;
        }
    }

    auto* current = sectionAt (walk.finalLevel);
    const auto content = current->getContentBounds();
    current->setBounds (current->getBounds().withSize (content.getWidth(), content.getHeight()));
}
} // namespace brelix::Layout
