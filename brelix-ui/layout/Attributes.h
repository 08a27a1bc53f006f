#pragma once

#include "brelix-ui/layout/MarkupToken.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brelix::Layout
{
class Section;
}

/** A layout markup attribute: reads its value tokens and applies them to a section. Stateless; the
    attribute-name token gives the name (one class may serve several) and the line for messages. */
struct Attribute
{
    virtual ~Attribute() = default;
    virtual void apply (brelix::Layout::Section& section, const brelix::Layout::Token& name,
                        const std::vector<brelix::Layout::Token>& values) const = 0;
};

/** "margin": the section's margin. */
struct MarginAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

/** "padding": the section's padding. */
struct PaddingAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

/** "size", "minSize", "maxSize": absolute width and height together. */
struct SizeAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

/** "relativeSize", "minRelativeSize", "maxRelativeSize": width and height as fractions. */
struct RelativeSizeAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

/** "width", "height" and their "min" and "max" forms. */
struct DimensionAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

/** "relativeWidth", "relativeHeight" and their "min" and "max" forms. */
struct RelativeDimensionAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

/** "justification": a juce::Justification keyword. */
struct JustificationAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

/** "visibility": visible, hidden or collapsed. */
struct VisibilityAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

/** "arrange": the orientation of the section's row or column arranger. */
struct ArrangeAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

/** "childSpacerSize": the length range of the arranger's spacers. */
struct ChildSpacerSizeAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

/** "childSpacerPlacement": where the arranger puts spacers. */
struct ChildSpacerPlacementAttribute : Attribute
{
    void apply (brelix::Layout::Section&, const brelix::Layout::Token&,
                const std::vector<brelix::Layout::Token>&) const override;
};

namespace brelix::Layout
{
/** The attribute names markup knows. */
namespace AttributeNames
{
extern const std::string margin, padding, size, minSize, maxSize, relativeSize, minRelativeSize,
    maxRelativeSize, width, minWidth, maxWidth, height, minHeight, maxHeight, relativeWidth, minRelativeWidth,
    maxRelativeWidth, relativeHeight, minRelativeHeight, maxRelativeHeight, justification, visibility,
    arrange, childSpacerSize, childSpacerPlacement;
} // namespace AttributeNames

using AttributeTable = std::map<std::string, std::unique_ptr<Attribute>>;

/** Every attribute by name, each name with its own instance; filled on the first call. Message
    thread. */
const AttributeTable& getAttributeTable();
} // namespace brelix::Layout
