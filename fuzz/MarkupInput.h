#pragma once

// One fuzz input for layout markup, shared by the markup fuzzer and the unit test that replays its
// corpus. The first byte picks what the rest is:
//   0: markup applied to a fresh root, twice, on two roots;
//   1: markup applied to a section inside a 400 x 300 root bound to a component;
//   2: an attribute value, read as the text of a constant is;
//   3: the text of constant "c" in "A margin=c height=<c+1>".
// checkMarkupInput() returns what went wrong, empty when nothing did.

#include "brelix-ui/layout/ConstantsScope.h"
#include "brelix-ui/layout/DebugOutput.h"
#include "brelix-ui/layout/MarkupParser.h"
#include "brelix-ui/layout/Section.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace markup_fuzz
{
inline const brelix::Layout::MarkupConstants& fixedConstants()
{
    static const brelix::Layout::MarkupConstants constants {
        { "buttonHeight", "21" }, { "h", "12px" }, { "pair", "[4 2]" }, { "e", "<buttonHeight*2>" },
        { "self", "self" },       { "a", "b" },    { "b", "a" },        { "bad", "{ ]" },
    };
    return constants;
}

/** The lines the layout engine writes while it exists. */
class Capture
{
public:
    Capture()
    {
        brelix::Layout::DebugOutput::setSink ([this] (const juce::String& line)
                                              { lines.push_back (line.toStdString()); });
    }
    ~Capture() { brelix::Layout::DebugOutput::setSink ({}); }

    std::vector<std::string> lines;
};

/** Empty when the line reads "Section markup (<n>): error|warning: <text>" with 1 <= n <= maxLine. */
inline std::string checkLine (const std::string& line, int maxLine)
{
    const std::string prefix = "Section markup (";
    if (line.rfind (prefix, 0) != 0)
        return "a line without the markup prefix: " + line;

    size_t pos = prefix.size();
    long long number = 0;
    const auto digitsStart = pos;
    while (pos < line.size() && pos - digitsStart < 12 && line[pos] >= '0' && line[pos] <= '9')
        number = number * 10 + (line[pos++] - '0');
    if (pos == digitsStart || number < 1 || number > maxLine)
        return "a line number out of range: " + line;

    for (const std::string kind : { "): error: ", "): warning: " })
        if (line.compare (pos, kind.size(), kind) == 0)
            return line.size() > pos + kind.size() ? std::string() : "a line without a message: " + line;

    return "a line of unknown kind: " + line;
}

inline std::string checkTree (const brelix::Layout::Section& section, std::vector<std::string>& paths,
                              int depth = 0)
{
    // 64 levels of "{" below the section, one more for the names at the deepest level.
    if (depth > 66)
        return "sections nested too deep";

    for (const auto axis : { brelix::Layout::Axis::width, brelix::Layout::Axis::height })
    {
        const auto range = section.getLimits().getRange (axis);
        if (range.minimum > range.maximum)
            return "a minimum above its maximum in " + section.getPath().toStdString();
    }

    for (auto* child : section.getSections())
    {
        if (child->getParentSection() != &section)
            return "a child whose parent is another section";

        paths.push_back (child->getPath().toStdString());
        if (auto problem = checkTree (*child, paths, depth + 1); ! problem.empty())
            return problem;
    }
    return {};
}

struct Outcome
{
    std::vector<std::string> paths;
    std::vector<std::string> lines;
    std::string problem;
};

inline Outcome applyToFreshRoot (const std::string& markup)
{
    Outcome outcome;
    brelix::Layout::Section root ("root");
    {
        Capture capture;
        root.applyMarkup (markup, fixedConstants());
        outcome.lines = std::move (capture.lines);
    }
    outcome.problem = checkTree (root, outcome.paths);
    return outcome;
}

inline Outcome applyInsideBoundRoot (const std::string& markup)
{
    Outcome outcome;
    juce::Component content;
    brelix::Layout::Section root ("root");
    root.setComponent (&content);
    root.setBounds ({ 0, 0, 400, 300 });
    auto* section = root.addSection ("S");
    auto* sibling = root.addSection ("T");
    {
        Capture capture;
        section->applyMarkup (markup, fixedConstants());
        outcome.lines = std::move (capture.lines);
    }

    if (section->getParentSection() != &root ||
        root.getSections() != juce::Array<brelix::Layout::Section*> { section, sibling } ||
        ! sibling->getSections().isEmpty())
        outcome.problem = "the markup reached beyond its section";
    else
        outcome.problem = checkTree (root, outcome.paths);
    return outcome;
}

inline Outcome expandValue (const std::string& value)
{
    Outcome outcome;
    Capture capture;
    const auto tokens = brelix::Layout::parseTokens (brelix::Layout::tokenize (value), true);
    brelix::Layout::expandConstants (tokens, fixedConstants());
    outcome.lines = std::move (capture.lines);
    return outcome;
}

inline Outcome applyAsConstant (const std::string& text)
{
    Outcome outcome;
    auto constants = fixedConstants();
    constants["c"] = text;
    brelix::Layout::Section root ("root");
    {
        Capture capture;
        root.applyMarkup ("A margin=c height=<c+1>", constants);
        outcome.lines = std::move (capture.lines);
    }
    outcome.problem = checkTree (root, outcome.paths);
    return outcome;
}

inline std::string checkMarkupInput (const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return {};

    const std::string text (reinterpret_cast<const char*> (data) + 1, size - 1);
    const auto maxLine = 1 + (int)std::count (text.begin(), text.end(), '\n');

    Outcome outcome;
    switch (data[0] % 4)
    {
        case 0:
        {
            outcome = applyToFreshRoot (text);
            const auto again = applyToFreshRoot (text);
            if (outcome.problem.empty() && (again.paths != outcome.paths || again.lines != outcome.lines))
                outcome.problem = "two fresh roots differ";
            break;
        }
        case 1:
            outcome = applyInsideBoundRoot (text);
            break;
        case 2:
            outcome = expandValue (text);
            break;
        default:
            outcome = applyAsConstant (text);
            break;
    }

    if (! outcome.problem.empty())
        return outcome.problem;

    for (const auto& line : outcome.lines)
        if (auto problem = checkLine (line, maxLine); ! problem.empty())
            return problem;
    return {};
}
} // namespace markup_fuzz
