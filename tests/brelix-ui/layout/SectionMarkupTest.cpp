#include "brelix-ui/layout/Section.h"

#include "brelix-ui/layout/Attributes.h"
#include "brelix-ui/layout/ConstantsScope.h"
#include "brelix-ui/layout/MarkupParser.h"
#include "brelix-ui/layout/MarkupRun.h"
#include "fuzz/MarkupInput.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using brelix::Layout::Section;
using test_support::markupError;
using test_support::MarkupRun;
using test_support::markupWarning;
using test_support::sectionPaths;
using Lines = std::vector<std::string>;
using Paths = std::vector<std::string>;

const std::map<std::string, std::string> constants {
    { "buttonHeight", "21" }, { "h", "12px" }, { "self", "self" }, { "a", "b" }, { "b", "a" },
    { "bad", "{ ]" },
};

/** x0 names x1 twice, x1 names x2 twice, and so on: x0 stands for 2^depth tokens. */
std::map<std::string, std::string> doublingConstants (int depth)
{
    std::map<std::string, std::string> doubling;
    for (int i = 0; i < depth; ++i)
        doubling["x" + std::to_string (i)] =
            "[x" + std::to_string (i + 1) + " x" + std::to_string (i + 1) + "]";
    doubling["x" + std::to_string (depth)] = "1";
    return doubling;
}

std::string repeated (const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

struct MessageCase
{
    std::string markup;
    Lines expectedLines;
    Paths expectedPaths;
};

TEST (SectionMarkup, ReportsEveryProblemWithItsLineAndBuildsWhatItCan)
{
    const auto noValue = [] (int line, const std::string& name)
    {
        return Lines { markupError (line, "no value tokens for vector"),
                       markupError (line, "invalid element count for '" + name + "'") };
    };
    const auto plus = [] (Lines first, const Lines& second)
    {
        first.insert (first.end(), second.begin(), second.end());
        return first;
    };

    const std::vector<MessageCase> cases {
        { "", {}, {} },
        { " \n\t ", {}, {} },
        { "Header, Body { Cell width=10 }", {}, { "Header", "Body", "Body/Cell" } },
        { "A {\nB",
          { markupWarning (2, "missing closing '}'"),
            markupError (2, "one or more closing parentheses were missing") },
          { "A", "A/B" } },
        { "A { B } C", { markupError (1, "unexpected word 'C' after '}'") }, { "A", "A/B" } },
        { "A,\nB,\n\nC }", { markupError (4, "no opening '{' for '}'") }, { "A", "B", "C" } },
        { "A=1", { markupError (1, "unexpected '='") }, { "A" } },
        { "A [1]", { markupError (1, "unexpected '['") }, { "A" } },
        { "A ]", { markupError (1, "unexpected ']'"), markupError (1, "no opening '[' for ']'") }, { "A" } },
        { "A x {",
          { markupError (1, "unexpected '{'"), markupWarning (1, "missing closing '}'"),
            markupError (1, "one or more closing parentheses were missing"),
            markupWarning (1, "unknown attribute 'x'") },
          { "A" } },
        { "A { B\nx }",
          { markupError (2, "unexpected '}'"), markupWarning (2, "unknown attribute 'x'") },
          { "A", "A/B" } },
        { "A <1>", { markupError (1, "unexpected '<'") }, { "A" } },
        { ">>", { markupError (1, "unexpected '>'"), markupError (1, "unexpected '>'") }, {} },
        { "A\nx=[1 <2",
          { markupWarning (2, "missing closing '>'"), markupWarning (2, "missing closing ']'"),
            markupError (2, "one or more closing parentheses were missing"),
            markupWarning (2, "unknown attribute 'x'") },
          { "A" } },
        { "A x y=1",
          { markupWarning (1, "unknown attribute 'x'"), markupWarning (1, "unknown attribute 'y'") },
          { "A" } },
        { "A width height=1", noValue (1, "width"), { "A" } },
        { "A\nwidth", noValue (2, "width"), { "A" } },
        // The comma ends the expression, so the rest of it is read as markup.
        { "A width=<max(a, b)>",
          plus ({ markupError (1, "unexpected ','"), markupError (1, "unexpected '>'"),
                  markupError (1, "unknown symbol 'max(a' in expression <max(a>!") },
                noValue (1, "width")),
          { "A", " b)" } },
        { "A width=<nothing + 1>",
          plus ({ markupError (1, "unknown symbol 'nothing' in expression <nothing + 1>!") },
                noValue (1, "width")),
          { "A" } },
        { "A width=<h + 1>",
          plus ({ markupError (1, "unknown symbol 'h' in expression <h + 1>!") }, noValue (1, "width")),
          { "A" } },
        { "A width=<" + repeated ("1+", 128) + "1>",
          plus ({ markupError (1, "unknown symbol '" + repeated ("1+", 128) + "1' in expression <" +
                                      repeated ("1+", 128) + "1>!") },
                noValue (1, "width")),
          { "A" } },
        // The refusal is at the line of the refused name within the text that names it.
        { "A\nwidth=\nself",
          plus ({ markupError (1, "recursive constant 'self'") }, noValue (2, "width")),
          { "A" } },
        { "A width=a", plus ({ markupError (1, "recursive constant 'a'") }, noValue (1, "width")), { "A" } },
        // The constant's own problems carry the lines within its text.
        { "A\nwidth=bad",
          { markupError (1, "unexpected '{'"), markupError (1, "unexpected ']'"),
            markupError (1, "no opening '[' for ']'"), markupError (2, "expected square brackets"),
            markupError (2, "invalid element count for 'width'") },
          { "A" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("markup: " + c.markup);
        MarkupRun run (c.markup, constants);
        EXPECT_EQ (run.lines, c.expectedLines);
        EXPECT_EQ (sectionPaths (run.root), c.expectedPaths);
    }
}

TEST (SectionMarkup, BoundsWhatRunawayMarkupCanDo)
{
    // 2^14 tokens: far past the cap, reached long before the whole expansion is built.
    MarkupRun expansion ("A\n\nwidth=x0", doublingConstants (14));
    EXPECT_EQ (expansion.lines, (Lines { markupError (3, "constant expansion exceeds 10000 tokens"),
                                         markupError (3, "no value tokens for vector"),
                                         markupError (3, "invalid element count for 'width'") }));

    // Below the cap the whole expansion arrives.
    MarkupRun withinCap ("A size=x0", doublingConstants (1));
    EXPECT_TRUE (withinCap.lines.empty());
    EXPECT_EQ (withinCap.at ("A").getLimits().getRange (brelix::Layout::Axis::height).maximum, 1);

    // 65 levels of "{": the last is refused at its line together with what it holds.
    MarkupRun nesting (repeated ("A {\n", 65) + "B" + repeated ("}", 65));
    EXPECT_EQ (nesting.lines, (Lines { markupError (65, "sections nested deeper than 64 levels") }));
    const auto paths = sectionPaths (nesting.root);
    ASSERT_FALSE (paths.empty());
    EXPECT_EQ (juce::StringArray::fromTokens (juce::String (paths.back()), "/", "").size(), 65);
    EXPECT_EQ (paths.size(), 65u);
}

TEST (SectionMarkup, StaysInsideTheSectionItIsAppliedTo)
{
    for (const std::string markup : { "}", "{A}", "] width=1", ">>", "A}}}, B", "=", "", "A }}} { C }" })
    {
        SCOPED_TRACE ("markup: " + markup);
        Section parent ("parent");
        auto* section = parent.addSection ("S");
        auto* sibling = parent.addSection ("T");

        test_support::LayoutDebugCapture capture;
        section->applyMarkup (markup);

        EXPECT_EQ (section->getParentSection(), &parent);
        EXPECT_EQ (parent.getSections(), (juce::Array<Section*> { section, sibling }));
        EXPECT_TRUE (sibling->getSections().isEmpty());
        // An attribute before any section name belongs to no section.
        EXPECT_EQ (section->getLimits().getRange (brelix::Layout::Axis::width).maximum,
                   brelix::Layout::SizeLimits::unlimited);
    }
}

TEST (SectionMarkup, SizesTheSectionTheWalkEndsOnToItsContent)
{
    Section root ("root");
    root.setBounds ({ 3, 4, 50, 40 });
    test_support::LayoutDebugCapture capture;

    // Left inside A, the walk sizes A to B's current size; the root would have given A its 7 x 2.
    root.applyMarkup (juce::String ("A size=[7 2] { B"));
    EXPECT_EQ (root.getBounds(), juce::Rectangle<int> (3, 4, 50, 40));
    EXPECT_EQ (root.findSection ("A")->getBounds().getWidth(), 50);

    // No tokens: nothing is resized.
    root.applyMarkup (" \n");
    EXPECT_EQ (root.findSection ("A")->getBounds().getWidth(), 50);

    // Back at the root: laid out again at its content's size, the root gives A its own size.
    root.applyMarkup ("C size=[5 5]");
    EXPECT_EQ (root.findSection ("A")->getBounds().getWidth(), 7);
    EXPECT_EQ (root.getBounds().getPosition(), juce::Point<int> (3, 4));
}

/** Every section's path and bounds, and its component's bounds, in pre-order. */
std::string layoutOf (const Section& section)
{
    auto text = section.getPath() + ": " + section.getBounds().toString();
    if (auto* component = section.getComponent())
        text << " (" << component->getBounds().toString() << ")";

    for (auto* child : section.getSections())
        text << "\n" << layoutOf (*child);
    return text.toStdString();
}

using Apply = std::function<void (Section&, const std::string&)>;

/** The walk as markup was first defined, laying the parent out after every added section, the way
    whose final bounds the walk must keep while it lays each section out only once. */
void applyLayingOutAfterEveryAdd (Section& section, const std::string& markup)
{
    namespace Layout = brelix::Layout;
    using Layout::Token;

    auto tokens = Layout::tokenize (markup);
    if (tokens.empty())
        return;
    tokens = Layout::parseTokens (tokens, false);

    const auto& attributes = Layout::getAttributeTable();
    constexpr int valueTypes =
        Token::word | Token::expression | Token::openBracket | Token::closeBracket | Token::equals;
    std::vector<Section*> levels { &section };
    Section* last = nullptr;

    for (size_t i = 0; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];
        if (token.type == Token::sectionName)
        {
            last = levels.back()->addSection (Layout::toJuceString (token.text));
        }
        else if (token.type == Token::openBrace && levels.size() > 64)
        {
            Layout::reportMarkupProblem ("sections nested deeper than 64 levels", token.line, true);
            for (int depth = 0; i < tokens.size(); ++i)
                if (tokens[i].type == Token::openBrace)
                    ++depth;
                else if (tokens[i].type == Token::closeBrace && --depth == 0)
                    break;
        }
        else if (token.type == Token::openBrace)
        {
            levels.push_back (last != nullptr ? last : levels.back());
        }
        else if (token.type == Token::closeBrace && levels.size() > 1)
        {
            levels.pop_back();
        }
        else if (token.type == Token::attributeName)
        {
            std::vector<Token> values;
            if (i + 1 < tokens.size() && tokens[i + 1].type == Token::equals)
                for (++i; i + 1 < tokens.size() && (tokens[i + 1].type & valueTypes) != 0; ++i)
                    values.push_back (tokens[i + 1]);

            const auto attribute = attributes.find (token.text);
            if (attribute == attributes.end())
                Layout::reportMarkupProblem ("unknown attribute '" + token.text + "'", token.line, false);
            else if (last != nullptr)
                attribute->second->apply (*last, token,
                                          Layout::expandConstants (values, markup_fuzz::fixedConstants()));
        }
    }

    auto* current = levels.back();
    const auto content = current->getContentBounds();
    current->setBounds (current->getBounds().withSize (content.getWidth(), content.getHeight()));
}

/** The lines markup writes and the layout it leaves, on a fresh root, on a sized root and on a
    section inside a sized root bound to a component (as the fuzzer applies it). */
std::vector<std::string> resultsOf (const std::string& markup, const Apply& apply)
{
    test_support::LayoutDebugCapture capture;
    std::vector<std::string> results;

    Section fresh ("root");
    apply (fresh, markup);
    results.push_back (layoutOf (fresh));

    Section sized ("root");
    sized.setBounds ({ 3, 4, 400, 300 });
    apply (sized, markup);
    results.push_back (layoutOf (sized));

    juce::Component content;
    Section bound ("root");
    bound.setComponent (&content);
    bound.setBounds ({ 0, 0, 400, 300 });
    apply (*bound.addSection ("S"), markup);
    bound.addSection ("T");
    results.push_back (layoutOf (bound));

    for (const auto& line : capture.lines)
        results.push_back (line.toStdString());
    return results;
}

TEST (SectionMarkup, LaysOutAsIfEveryAddedSectionWereLaidOut)
{
    // Sections whose own attributes come after the last layout of their parent, levels that take
    // their size from an earlier layout of the level above, "{" entering the latest section wherever
    // it is, problems of set and of unknown attributes in turn, and a level too deep.
    std::vector<std::string> markups {
        "A height=10, B height=10",
        "A size=[7 2] { B",
        "A { B height=5, C maxHeight=7 }, D maxHeight=20 arrange=horizontal { E, F visibility=collapsed { G "
        "} }",
        "A maxWidth=30 { B { C width=4 }, D }, E padding=[2 3] margin=1 { F relativeHeight=0.5, G }, H",
        "A { B } } C maxSize=[9 9], D {{ E } F",
        "A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z height=3",
        "{ A size=[5 5] } { B { C } } { D width=3 }",
        "A width=bad x, B",
        repeated ("A maxHeight=40 {\n", 66) + "B height=3" + repeated ("}", 66),
    };

    // The fuzzer's seeds, the project's menu and row among them, without the byte that picks a use.
    for (const auto& file : juce::File (VESKAR_MARKUP_CORPUS).findChildFiles (juce::File::findFiles, false))
    {
        juce::MemoryBlock data;
        ASSERT_TRUE (file.loadFileAsData (data));
        if (data.getSize() > 1)
            markups.emplace_back (static_cast<const char*> (data.getData()) + 1, data.getSize() - 1);
    }

    const Apply applyMarkup = [] (Section& section, const std::string& markup)
    { section.applyMarkup (markup, markup_fuzz::fixedConstants()); };

    for (const auto& markup : markups)
        EXPECT_EQ (resultsOf (markup, applyMarkup), resultsOf (markup, applyLayingOutAfterEveryAdd))
            << markup;
}

TEST (SectionMarkup, LaterAttributesOverrideEarlierOnes)
{
    MarkupRun run ("A width=5 width=9");
    EXPECT_EQ (run.at ("A").getLimits().getRange (brelix::Layout::Axis::width).minimum, 9);
}
} // namespace
