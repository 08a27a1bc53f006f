/*
 * Turns layout-markup attributes into calls on a Section or on its BasicArranger.
 * getAttributeTable maps each attribute name to its own instance of an Attribute subclass, and a
 * caller looks up the name token and calls apply with the value tokens. Each apply reads the
 * values through the shared readers and reports bad input through reportMarkupProblem at the
 * name's line. It then either stores what it could read or leaves the section unchanged. Several
 * names share one class, which uses the name text to pick the setter, and the spacer attributes
 * act only when the section's arranger is a BasicArranger.
 */
#include "brelix-ui/layout/Attributes.h"

#include "brelix-ui/layout/BasicArranger.h"
#include "brelix-ui/layout/MarkupParser.h"
#include "brelix-ui/layout/Section.h"
#include "brelix-ui/layout/ValueReaders.h"

using brelix::Layout::reportMarkupProblem;
using brelix::Layout::Section;
using brelix::Layout::Token;
using Values = std::vector<Token>;
namespace Names = brelix::Layout::AttributeNames;

namespace brelix::Layout::AttributeNames
{
const std::string margin = "margin", padding = "padding", size = "size", minSize = "minSize",
                  maxSize = "maxSize", relativeSize = "relativeSize", minRelativeSize = "minRelativeSize",
                  maxRelativeSize = "maxRelativeSize", width = "width", minWidth = "minWidth",
                  maxWidth = "maxWidth", height = "height", minHeight = "minHeight", maxHeight = "maxHeight",
                  relativeWidth = "relativeWidth", minRelativeWidth = "minRelativeWidth",
                  maxRelativeWidth = "maxRelativeWidth", relativeHeight = "relativeHeight",
                  minRelativeHeight = "minRelativeHeight", maxRelativeHeight = "maxRelativeHeight",
                  justification = "justification", visibility = "visibility", arrange = "arrange",
                  childSpacerSize = "childSpacerSize", childSpacerPlacement = "childSpacerPlacement";
} // namespace brelix::Layout::AttributeNames

namespace
{
using KeywordTable = std::map<std::string, int>;

/** Reads one keyword for a value stored through the setter: no value leaves the section as it is,
    an unknown keyword stores 0. */
void applyKeyword (const Token& name, const Values& values, const KeywordTable& keywords,
                   const std::string& typeName, const std::function<void (int)>& store)
{
    // A count other than one is reported, but with two or more values the first is still read and
    // the rest are ignored.
    if (values.size() != 1)
        reportMarkupProblem ("invalid element count for " + typeName, name.line, true);
    // With no value there is nothing to look up, so the setter is not called and the section keeps
    // its earlier value.
    if (values.empty())
        return;

    const auto found = keywords.find (values.front().text);
    if (found == keywords.end())
        reportMarkupProblem ("invalid value '" + values.front().text + "' for " + typeName, name.line, true);
    // The setter runs even after an unknown keyword, so a bad value replaces any earlier setting
    // with 0.
    store (found != keywords.end() ? found->second : 0);
}

void reportInvalidValue (const Token& name, const Token& value)
{
    reportMarkupProblem ("invalid value '" + value.text + "' for '" + name.text + "'", name.line, true);
}

/** The section's row or column arranger; otherwise a warning and null. */
brelix::Layout::BasicArranger* getBasicArranger (Section& section, const Token& name)
{
    // Only a BasicArranger has orientation and spacer settings; any other arranger, or none, fails
    // the cast.
    if (auto* arranger = dynamic_cast<brelix::Layout::BasicArranger*> (section.getArranger()))
        return arranger;

    reportMarkupProblem ("setting '" + name.text +
                             "' is only supported if the Section has an arranger of type BasicArranger",
                         name.line, false);
    return nullptr;
}
} // namespace

void MarginAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    section.setMargin (brelix::Layout::parseBorderSize (values, name.line, name.text));
}

void PaddingAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    section.setPadding (brelix::Layout::parseBorderSize (values, name.line, name.text));
}

void SizeAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    const auto [width, height] = brelix::Layout::parseIntPair (values, name.line, name.text);
    // Only the exact name 'size' sets the size itself; the other two names are limits, and the
    // bool picks the maximum, so 'minSize' passes false and 'maxSize' passes true.
    if (name.text == Names::size)
        section.setSize (width, height);
    else
        section.setSizeLimit (name.text == Names::maxSize, width, height);
}

void RelativeSizeAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    const auto [width, height] = brelix::Layout::parseFloatPair (values, name.line, name.text);
    // Same split as SizeAttribute: 'relativeSize' sets the value, 'minRelativeSize' passes false
    // and 'maxRelativeSize' passes true.
    if (name.text == Names::relativeSize)
        section.setRelativeSize (width, height);
    else
        section.setRelativeSizeLimit (name.text == Names::maxRelativeSize, width, height);
}

void DimensionAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    const auto value = brelix::Layout::parseSingleInt (values, name.line, name.text);
    // When no value could be read, no setter runs and the section keeps its earlier dimension.
    if (! value)
        return;

    using Setter = void (Section::*) (int);
    // Built once on first use; the member-function pointers let one class serve six names without
    // a chain of comparisons.
    static const std::map<std::string, Setter> setters {
        { Names::width, &Section::setWidth },         { Names::minWidth, &Section::setMinWidth },
        { Names::maxWidth, &Section::setMaxWidth },   { Names::height, &Section::setHeight },
        { Names::minHeight, &Section::setMinHeight }, { Names::maxHeight, &Section::setMaxHeight },
    };
    // A name outside the map does nothing; the table below registers this class only under these
    // six.
    if (const auto setter = setters.find (name.text); setter != setters.end())
        (section.*(setter->second)) (*value);
}

void RelativeDimensionAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    const auto value = brelix::Layout::parseSingleFloat (values, name.line, name.text);
    if (! value)
        return;

    using Setter = void (Section::*) (float);
    static const std::map<std::string, Setter> setters {
        { Names::relativeWidth, &Section::setRelativeWidth },
        { Names::minRelativeWidth, &Section::setMinRelativeWidth },
        { Names::maxRelativeWidth, &Section::setMaxRelativeWidth },
        { Names::relativeHeight, &Section::setRelativeHeight },
        { Names::minRelativeHeight, &Section::setMinRelativeHeight },
        { Names::maxRelativeHeight, &Section::setMaxRelativeHeight },
    };
    if (const auto setter = setters.find (name.text); setter != setters.end())
        (section.*(setter->second)) (*value);
}

void JustificationAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    // Each compound keyword is the sum of its parts in this table, e.g. topLeft 9 = top 8 + left 1
    // and centred 36 = 4 + 32, so the integer goes straight to juce::Justification as flags.
    const KeywordTable keywords {
        { "left", 1 },         { "right", 2 },          { "horizontallyCentred", 4 },
        { "top", 8 },          { "topLeft", 9 },        { "topRight", 10 },
        { "centredTop", 12 },  { "bottom", 16 },        { "bottomLeft", 17 },
        { "bottomRight", 18 }, { "centredBottom", 20 }, { "verticallyCentred", 32 },
        { "centredLeft", 33 }, { "centredRight", 34 },  { "centred", 36 },
    };
    applyKeyword (name, values, keywords, "juce::Justification",
                  [&section] (int flags) { section.setJustification (juce::Justification (flags)); });
}

void VisibilityAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    // The integer is cast to brelix::Layout::Visibility, so an unknown keyword's 0 is the value
    // this table gives to 'visible'.
    const KeywordTable keywords { { "visible", 0 }, { "hidden", 1 }, { "collapsed", 2 } };
    applyKeyword (name, values, keywords, "brelix::Layout::Visibility",
                  [&section] (int state) { section.setVisibility (brelix::Layout::Visibility (state)); });
}

void ArrangeAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    // Without a BasicArranger the warning has already been given, and the values are not read at
    // all.
    auto* arranger = getBasicArranger (section, name);
    if (arranger == nullptr)
        return;

    // Same count rule as applyKeyword: a wrong count is reported, yet the first of several values
    // is still used.
    if (values.size() != 1)
        brelix::Layout::reportElementCount (name.text, name.line);
    if (values.empty())
        return;

    const auto& keyword = values.front().text;
    // Anything other than these two keywords is reported and leaves the orientation as it was.
    if (keyword == "vertical")
        arranger->setOrientation (brelix::Layout::Orientation::vertical);
    else if (keyword == "horizontal")
        arranger->setOrientation (brelix::Layout::Orientation::horizontal);
    else
        reportInvalidValue (name, values.front());
}

void ChildSpacerSizeAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    auto* arranger = getBasicArranger (section, name);
    if (arranger == nullptr)
        return;

    const auto [minimum, maximum] = brelix::Layout::parseIntRange (values, name.line, name.text);
    // The maximum never falls below the minimum: a range read as 8 and 4 stores 8 to 8.
    const auto raisedMaximum = std::max (minimum, maximum);
    arranger->setChildSpacerSize (minimum, raisedMaximum);
    // A positive spacer size with no placement would produce no spacers, so in-between placement
    // is switched on. A placement already set by an earlier childSpacerPlacement is kept, and a
    // maximum of 0 leaves the placement alone.
    if (raisedMaximum > 0 && arranger->getChildSpacerPlacement() == 0)
        arranger->setChildSpacerPlacement (brelix::Layout::BasicArranger::inBetween);
}

void ChildSpacerPlacementAttribute::apply (Section& section, const Token& name, const Values& values) const
{
    auto* arranger = getBasicArranger (section, name);
    if (arranger == nullptr)
        return;

    // An empty list is reported, and the loop then stores 0, which removes every spacer.
    if (values.empty())
        brelix::Layout::reportElementCount (name.text, name.line);

    // The bits combine, so 'before after' gives 2 | 4 = 6, the same as 'beforeAndAfter'; repeating
    // a keyword changes nothing.
    const KeywordTable keywords {
        { "inBetween", 1 }, { "before", 2 }, { "after", 4 }, { "beforeAndAfter", 6 }, { "all", 7 },
    };

    int placement = 0;
    for (const auto& value : values)
    {
        // A list of keywords comes in brackets.
        if (value.type == Token::openBracket || value.type == Token::closeBracket)
            continue;

        // Unknown keywords are reported and skipped, so the valid keywords around them still
        // count.
        if (const auto found = keywords.find (value.text); found != keywords.end())
            placement |= found->second;
        else
            reportInvalidValue (name, value);
    }
    arranger->setChildSpacerPlacement (placement);
}

namespace brelix::Layout
{
const AttributeTable& getAttributeTable()
{
    // Filled on the first call and returned as it is afterwards; the emptiness test is what marks
    // the first call.
    static AttributeTable table;
    if (! table.empty())
        return table;

    // The prototype is used only for its type: each name gets a fresh default-constructed
    // instance, so names that share a class never share an object.
    const auto add = [] (auto prototype, std::initializer_list<const std::string*> names)
    {
        for (const auto* attributeName : names)
            table[*attributeName] = std::make_unique<decltype (prototype)>();
    };

    add (MarginAttribute(), { &Names::margin });
    add (PaddingAttribute(), { &Names::padding });
    add (SizeAttribute(), { &Names::size, &Names::minSize, &Names::maxSize });
    add (RelativeSizeAttribute(), { &Names::relativeSize, &Names::minRelativeSize, &Names::maxRelativeSize });
    add (DimensionAttribute(), { &Names::width, &Names::minWidth, &Names::maxWidth, &Names::height,
                                 &Names::minHeight, &Names::maxHeight });
    add (RelativeDimensionAttribute(),
         { &Names::relativeWidth, &Names::minRelativeWidth, &Names::maxRelativeWidth, &Names::relativeHeight,
           &Names::minRelativeHeight, &Names::maxRelativeHeight });
    add (JustificationAttribute(), { &Names::justification });
    add (VisibilityAttribute(), { &Names::visibility });
    add (ArrangeAttribute(), { &Names::arrange });
    add (ChildSpacerSizeAttribute(), { &Names::childSpacerSize });
    add (ChildSpacerPlacementAttribute(), { &Names::childSpacerPlacement });
    return table;
}
} // namespace brelix::Layout
