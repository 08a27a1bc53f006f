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

/** Where each section of the markup goes, worked out before any is made. */
struct Structure
{
    /** Per section-name token: the index of the section-name token of its parent, or appliedSection. */
    std::vector<size_t> parentName;
    /** Per section-name token: no later section goes into the same parent. */
    std::vector<bool> lastInParent;
    /** Per "{" token: it would nest too deep, and the walk passes over what it holds. */
    std::vector<bool> tooDeep;
    /** The section the walk ends on. */
    size_t finalLevel = appliedSection;
};

Structure readStructure (const std::vector<Token>& tokens)
{
    Structure structure;
    structure.parentName.assign (tokens.size(), appliedSection);
    structure.lastInParent.assign (tokens.size(), false);
    structure.tooDeep.assign (tokens.size(), false);

    // The sections "{" entered, from the applied one down: the walk never leaves its subtree.
    std::vector<size_t> levels { appliedSection };
    auto last = appliedSection;
    std::map<size_t, size_t> lastChildOf;

    for (size_t i = 0; i < tokens.size(); ++i)
    {
        switch (tokens[i].type)
        {
            case Token::sectionName:
                structure.parentName[i] = levels.back();
                lastChildOf[levels.back()] = i;
                last = i;
                break;

            case Token::openBrace:
                if (levels.size() > maxNesting)
                {
                    structure.tooDeep[i] = true;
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

            default:
                break;
        }
    }

    for (const auto& [parent, child] : lastChildOf)
        structure.lastInParent[child] = true;
    structure.finalLevel = levels.back();
    return structure;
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

void Section::applyMarkup (const std::string& markup, const std::map<std::string, std::string>& constants,
                           MarkupLayout layout)
{
    auto tokens = tokenize (markup);
    if (tokens.empty())
        return;

    tokens = parseTokens (tokens, false);
    const auto& attributes = getAttributeTable();
    const auto structure = readStructure (tokens);

    // The section each section-name token made.
    std::vector<Section*> made (tokens.size(), nullptr);
    const auto sectionAt = [&] (size_t name) { return name == appliedSection ? this : made[name]; };
    Section* last = nullptr;

    for (size_t i = 0; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];

        switch (token.type)
        {
            case Token::sectionName:
            {
                auto* parentSection = sectionAt (structure.parentName[i]);

                // The structure pass and this walk must read the tokens alike; should they ever
                // differ, a section without a made parent is left out rather than followed.
                if (parentSection == nullptr)
                {
                    jassertfalse;
                    break;
                }

                last = made[i] = new Section (toJuceString (token.text));

                // Each layout of a parent replaces all its subtree's bounds from the one before, so
                // its last is the one that counts: the sizes end as if it had laid out every time.
                if (layout == MarkupLayout::afterEveryAdd || structure.lastInParent[i])
                    parentSection->addSection (last);
                else
                    parentSection->adopt (last);
                break;
            }

            case Token::openBrace:
                if (structure.tooDeep[i])
                {
                    reportMarkupProblem ("sections nested deeper than " + std::to_string (maxNesting) +
                                             " levels",
                                         token.line, true);
                    i = findMatchingBrace (tokens, i);
                }
                break;

            case Token::attributeName:
            {
                std::vector<Token> values;
                if (i + 1 < tokens.size() && tokens[i + 1].type == Token::equals)
                {
                    for (++i; i + 1 < tokens.size() && (tokens[i + 1].type & valueTypes) != 0; ++i)
                        values.push_back (tokens[i + 1]);
                }

                const auto attribute = attributes.find (token.text);
                if (attribute == attributes.end())
                    reportMarkupProblem ("unknown attribute '" + token.text + "'", token.line, false);
                else if (last != nullptr)
                    attribute->second->apply (*last, token, expandConstants (values, constants));
                break;
            }

            default:
                break;
        }
    }

    auto* current = sectionAt (structure.finalLevel);

    if (current == nullptr)
        return;

    const auto content = current->getContentBounds();
    current->setBounds (current->getBounds().withSize (content.getWidth(), content.getHeight()));
}
} // namespace brelix::Layout
