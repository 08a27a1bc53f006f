/*
 * Builds a rectangle whose corners have separate radii as one closed sub-path, going clockwise
 * from the top-left corner. createRoundedRectanglePath gives addCorner each corner's arc centre
 * and a quarter-turn rotation. addCorner adds a quarter arc, or for a zero radius just the corner
 * point, because the centre then sits on the corner itself. The first corner opens the sub-path.
 * Each later corner joins the previous end, either through the arc's own connecting line or
 * through lineTo.
 */
#include "brelix-ui/DrawHelpers.h"

namespace brelix
{
juce::Path DrawHelpers::createRoundedRectanglePath (float x, float y, float width, float height,
                                                    float topLeftRadius, float topRightRadius,
                                                    float bottomRightRadius, float bottomLeftRadius)
{
    using juce::MathConstants;

    juce::Path path;

    // A sharp first corner only starts the sub-path; the others add a line to their corner point.
    if (topLeftRadius > 0.0f)
        addCorner (path, { x + topLeftRadius, y + topLeftRadius }, topLeftRadius, 0.0f, true);
    else
        path.startNewSubPath (x + topLeftRadius, y + topLeftRadius);

    // Turned a quarter clockwise, the top-left arc becomes the twelve-to-three arc of the
    // top-right corner, joined by the top edge.
    addCorner (path, { x + width - topRightRadius, y + topRightRadius }, topRightRadius,
               MathConstants<float>::halfPi, false);
    addCorner (path, { x + width - bottomRightRadius, y + height - bottomRightRadius }, bottomRightRadius,
               MathConstants<float>::pi, false);
    addCorner (path, { x + bottomLeftRadius, y + height - bottomLeftRadius }, bottomLeftRadius,
               1.5f * MathConstants<float>::pi, false);

    // Closing draws the left edge back to the start of the first corner.
    path.closeSubPath();

    return path;
}

void DrawHelpers::addCorner (juce::Path& path, juce::Point<float> centre, float radius, float rotation,
                             bool startNewSubPath)
{
    using juce::MathConstants;

    if (radius > 0.0f)
    {
        // From nine to twelve o'clock: the top-left quarter, before the rotation.
        path.addCentredArc (centre.x, centre.y, radius, radius, rotation, 1.5f * MathConstants<float>::pi,
                            MathConstants<float>::twoPi, startNewSubPath);
        return;
    }

    if (startNewSubPath)
        path.startNewSubPath (centre);

    // A sharp corner: with radius 0 the centre is the corner. For the top-right corner that is (x
    // + width, y).
    path.lineTo (centre);
}
} // namespace brelix
