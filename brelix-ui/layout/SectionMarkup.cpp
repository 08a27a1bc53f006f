// Section::applyMarkup: the walk over parsed markup tokens.

#include "brelix-ui/layout/Attributes.h"
#include "brelix-ui/layout/ConstantsScope.h"
#include "brelix-ui/layout/MarkupParser.h"
#include "brelix-ui/layout/Section.h"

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

    // The sections "{" entered, from this one down: the walk never leaves this section's subtree.
    std::vector<Section*> levels { this };
    Section* last = nullptr;

    for (size_t i = 0; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];
        auto* current = levels.back();

        switch (token.type)
        {
            case Token::sectionName:
                last = current->addSection (toJuceString (token.text));
                break;

            case Token::openBrace:
                if (levels.size() > maxNesting)
                {
                    reportMarkupProblem ("sections nested deeper than " + std::to_string (maxNesting) +
                                             " levels",
                                         token.line, true);
                    i = findMatchingBrace (tokens, i);
                }
                else
                {
                    // Before any section name there is nothing to enter; the level stays.
                    levels.push_back (last != nullptr ? last : current);
                }
                break;

            case Token::closeBrace:
                if (levels.size() > 1)
                    levels.pop_back();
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

    auto* current = levels.back();
    const auto content = current->getContentBounds();
    current->setBounds (current->getBounds().withSize (content.getWidth(), content.getHeight()));
}
} // namespace brelix::Layout
