/*
 * Draws over a watched component the outline of every visible section of a layout tree, plus a
 * text box describing the section under the mouse. A timer matches the overlay's size to the
 * watched component and repaints it at each interval, and stops once that component is deleted.
 * Nothing is drawn unless debugSwitch is toggled on. Each section keeps the random colour it first
 * received, cached by pointer in colours.
 */
#include "brelix-ui/layout/LayoutDebugOverlay.h"

namespace brelix::Layout
{
namespace
{
// Often enough to follow the mouse and the layout without loading the message thread.
constexpr int refreshIntervalMs = 100;
} // namespace

LayoutDebugOverlay::LayoutDebugOverlay (Section& rootToWatch, juce::Component& componentToWatch)
    : root (&rootToWatch), watched (&componentToWatch)
{
    // The overlay and its children pass all clicks through, so the watched interface stays usable
    // beneath it.
    setInterceptsMouseClicks (false, false);
    startTimer (refreshIntervalMs);
}

LayoutDebugOverlay::~LayoutDebugOverlay() = default;

void LayoutDebugOverlay::timerCallback()
{
    auto* component = watched.getComponent();
    if (component == nullptr)
    {
        stopTimer();
        return;
    }

    setBounds (0, 0, component->getWidth(), component->getHeight());
    // It repaints on every tick even when nothing changed, so the outline under the mouse and the
    // label follow the mouse.
    repaint();
}

juce::String LayoutDebugOverlay::rectangleToString (juce::Rectangle<int> rectangle)
{
    // A side equal to SizeLimits::unlimited prints as "~": {0, 0, unlimited, 20} becomes "0, 0, ~,
    // 20".
    const auto side = [] (int length)
    { return length == SizeLimits::unlimited ? juce::String ("~") : juce::String (length); };

    return juce::String (rectangle.getX()) + ", " + juce::String (rectangle.getY()) + ", " +
           side (rectangle.getWidth()) + ", " + side (rectangle.getHeight());
}

void LayoutDebugOverlay::collectSections (Section& section, juce::Array<Section*>& list)
{
    // Depth-first with parents before children, so each child's outline is drawn over its
    // parent's.
    list.add (&section);
    for (auto* child : section.getSections())
        collectSections (*child, list);
}

juce::String LayoutDebugOverlay::describeSection (Section& section)
{
    const auto bounds = section.getBounds();
    const auto content = section.getContentBounds();
    const auto limits = section.getSizeLimits();
    const auto limitRectangle = [&limits] (bool isMaximum)
    {
        return rectangleToString (
            { 0, 0, limits.getLimit (Axis::width, isMaximum), limits.getLimit (Axis::height, isMaximum) });
    };

    // Path, then position with content size, then minimum and maximum limits; the trailing newline
    // is trimmed by drawLabel before it counts lines.
    return section.getPath() + "\n" +
           rectangleToString ({ bounds.getX(), bounds.getY(), content.getWidth(), content.getHeight() }) +
           " | min " + limitRectangle (false) + " | max " + limitRectangle (true) + "\n";
}

juce::Colour LayoutDebugOverlay::getColourFor (Section& section, juce::Random& random)
{
    if (! colours.contains (&section))
    {
        // A saturation from 0.5 to 1 at full brightness keeps outlines vivid; only the first call
        // for a section picks its colour, so it stays fixed across paints.
        const auto saturation = 0.5f + 0.5f * random.nextFloat();
        const auto hue = random.nextFloat();
        colours.set (&section, juce::Colour::fromHSV (hue, saturation, 1.0f, 1.0f));
    }
    return colours[&section];
}

void LayoutDebugOverlay::paint (juce::Graphics& g)
{
    if (! debugSwitch.getToggleState())
        return;

    juce::Array<Section*> sections;
    collectSections (*root, sections);

    const auto screenOrigin = localPointToGlobal (juce::Point<int>());
    const auto mouse = juce::Desktop::getMousePosition();
    juce::Random random (juce::Time::currentTimeMillis());

    const auto rootOrigin = root->getBounds().getPosition();
    Section* hovered = nullptr;

    for (auto* section : sections)
    {
        // The colour is fetched before the visibility check, so hidden sections get their colour
        // on first sight too.
        const auto colour = getColourFor (*section, random);
        if (! section->isEffectivelyVisible())
            continue;

        // Positions are drawn relative to the root's origin: with the root at (10, 10), a section
        // at (30, 40) is drawn at (20, 30).
        const auto area =
            section->getContentBounds().withPosition (section->getBounds().getPosition() - rootOrigin);
        const auto isHovered = area.translated (screenOrigin.x, screenOrigin.y).contains (mouse);
        // The last containing section wins, which in depth-first order is the deepest, or the
        // latest of its siblings.
        if (isHovered)
            hovered = section;

        g.setColour (colour);
        g.drawRect (area, isHovered ? 3 : 1);
    }

    if (hovered != nullptr)
        drawLabel (g, *hovered, mouse - screenOrigin);
}

void LayoutDebugOverlay::drawLabel (juce::Graphics& g, Section& section, juce::Point<int> mouse)
{
    const auto text = describeSection (section);
    const auto lines = juce::StringArray::fromLines (text.trimCharactersAtEnd ("\n"));
    const auto font = g.getCurrentFont();

    const auto textHeight = juce::roundToInt ((float)lines.size() * font.getHeight());
    auto textWidth = 0;
    for (const auto& line : lines)
        textWidth = juce::jmax (textWidth, (int)std::ceil (font.getStringWidthFloat (line)));

    // The box sits with its bottom at the mouse and its left edge at the mouse, clamped inside the
    // overlay. Example: overlay 300 wide, text 120 wide, mouse x 250 gives box x 180.
    const auto box = juce::Rectangle<int> (
        juce::jlimit (0, juce::jmax (0, getWidth() - textWidth), mouse.x),
        juce::jlimit (0, juce::jmax (0, getHeight() - textHeight), mouse.y - textHeight),
        juce::jmin (getWidth(), textWidth), juce::jmin (getHeight(), textHeight));

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x80));
    g.fillRect (box);
    g.setColour (juce::Colours::white);
    // The first baseline is the box's top plus the font's ascent; lines wrap at the overlay's
    // width.
    g.drawMultiLineText (text, box.getX(), box.getY() + juce::roundToInt (font.getAscent()), getWidth(),
                         juce::Justification::left, 0.0f);
}
} // namespace brelix::Layout
