#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>

namespace brelix
{
/** Shape and shading routines of the toolkit, and a stack of drawing configurations.

    A configuration holds an on look and an off look; the routines that draw with a look take a
    flag choosing one of the two, always from the top of the stack. Callers restyle a drawing by
    pushing a ScopedConfiguration, changing its looks and letting it pop when done.

    Connected-edge flags are juce::Button's (1 left, 2 right, 4 top, 8 bottom); edge and placement
    selectors of the gradient and text routines are juce::Justification's (1 left, 2 right, 8 top,
    16 bottom).
*/
class DrawHelpers
{
public:
    struct Look
    {
        juce::Colour background;
        juce::Colour topShadow;
        juce::Colour sideShadow;
        juce::Colour outline;
        juce::Colour outlineHighlighted;
        juce::Colour outlineDown;
        float cornerRadius = 0.0f;
        float shadowWidth = 0.0f;
        float outlineThickness = 0.0f;
    };

    struct Configuration
    {
        Look on;
        Look off;
    };

    /** Pushes a copy of the top configuration; pops one again when it goes, never the last one. */
    class ScopedConfiguration
    {
    public:
        explicit ScopedConfiguration (DrawHelpers& helpers);
        virtual ~ScopedConfiguration();

    private:
        DrawHelpers* helpers;

        JUCE_DECLARE_NON_COPYABLE (ScopedConfiguration)
    };

    /** Starts with one configuration: a dark grey look, and the same at half brightness for off. */
    DrawHelpers();

    Look getLook (bool on) const;
    /** Replaces the on or off look of the top configuration. */
    void setLook (bool on, const Look& look);

    //==============================================================================
    /** A rectangle whose four corners have their own radii (top-left, top-right, bottom-right,
        bottom-left, clockwise); a radius of 0 gives a sharp corner exactly at the rectangle's corner.
        The result is one closed sub-path. */
    static juce::Path createRoundedRectanglePath (float x, float y, float width, float height,
                                                  float topLeftRadius, float topRightRadius,
                                                  float bottomRightRadius, float bottomLeftRadius);

    /** A rectangle rounded with the look's corner radius, square where it is connected. */
    juce::Path createConnectedRectanglePath (juce::Rectangle<float> area, int connectedEdgeFlags,
                                             bool on) const;

    /** Adds one corner to the path: a quarter arc around the centre, turned clockwise by rotation
        from the top-left corner, for a positive radius, else a line to the centre itself. */
    static void addCorner (juce::Path& path, juce::Point<float> centre, float radius, float rotation,
                           bool startNewSubPath);

    /** The text as one line of glyph outlines, shrunk (never enlarged) to fit the target and placed
        in it by the justification's left/right and top/bottom flags, else centred. */
    static juce::Path createTextPath (const juce::String& text, const juce::Font& font,
                                      juce::Rectangle<float> target, int justificationFlags);

    //==============================================================================
    void fillWithLook (juce::Graphics& g, const juce::Path& path, bool on) const;
    juce::Colour getOutlineColour (bool down, bool highlighted, bool on) const;

    /** Strokes the path shrunk so that the stroke of a one-pixel line stays inside its bounds. */
    static void strokeInside (juce::Graphics& g, const juce::Path& path, const juce::FillType& fill,
                              float thickness);
    void drawInnerOutline (juce::Graphics& g, const juce::Path& path, bool down, bool highlighted,
                           bool on) const;

    /** Fades the colour out from one edge (1, 2, 8 or 16) over the width; the path is expected at the
        origin. */
    static void fillEdgeGradient (juce::Graphics& g, const juce::Path& path, int edge, float width,
                                  juce::Colour colour);
    /** The look's shadow from the top (edge 8) or a side (edges 1 and 2). */
    void fillEdgeShadow (juce::Graphics& g, const juce::Path& path, int edge, bool on) const;
    /** Top, left and right shadows. */
    void fillInnerShadow (juce::Graphics& g, const juce::Path& path, bool on) const;

    /** A button body: filled, shaded on its unconnected top and side edges, outlined inside. Like the
        edge gradients, it expects the area at the origin. */
    void drawButtonShape (juce::Graphics& g, juce::Rectangle<float> area, bool down, bool highlighted,
                          bool on, int connectedEdgeFlags) const;
    /** The same in the on look. */
    void drawButtonShape (juce::Graphics& g, juce::Rectangle<float> area, bool down, bool highlighted,
                          int connectedEdgeFlags) const;

    /** A filled rounded rectangle with a shadow fading down from its top and in from its sides, and
        an outline inside it. The shadow gradients are placed for a rectangle at the origin. */
    static void drawShadedRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                                            float outlineThickness, const juce::FillType& fill,
                                            const juce::FillType& outlineFill, float shadowWidth,
                                            juce::Colour shadowColour);

    /** An isosceles triangle whose height is baseHeight times its base, fitted centred into the
        area and then scaled about its centre. */
    static void drawTriangle (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                              float scale, float baseHeight, bool pointingDown);

    /** Draws the image, halved until it fits, centred in the area; its alpha is filled with the
        current brush, as for icons drawn at twice their display size. */
    static void drawImageCentred (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area);
    static void drawImageWithin (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area,
                                 juce::RectanglePlacement placement);

    //==============================================================================
    /** Paint functions for Components::ToggleButton. They take their colours from the colour ids
        0x200000 to 0x200202 of the button or its look-and-feel, and their style from the button's
        "brx::" properties (font, corner radius, shadow width, on and off texts).

        paintSwitch draws a vertical switch, its knob at the top while on, with the on and off texts
        beside it when the button is wider than tall; paintToggle draws a button-shaped body with the
        text of the current state. */
    static void paintSwitch (juce::Graphics& g, juce::Button& button);
    static void paintToggle (juce::Graphics& g, juce::Button& button);

private:
    std::deque<Configuration> stack;
};
} // namespace brelix
