#include "brelix-ui/DrawHelpers.h"

#include <gtest/gtest.h>

using brelix::DrawHelpers;

namespace
{
// JUCE draws arcs as runs of short lines, so a curve shows as more than four vertices.
struct PathShape
{
    int subPaths = 0, closes = 0, vertices = 0;
};

PathShape shapeOf (const juce::Path& path)
{
    PathShape shape;

    for (juce::Path::Iterator i (path); i.next();)
    {
        if (i.elementType == juce::Path::Iterator::startNewSubPath)
        {
            ++shape.subPaths;
            ++shape.vertices;
        }
        else if (i.elementType == juce::Path::Iterator::closePath)
            ++shape.closes;
        else
            ++shape.vertices;
    }

    return shape;
}

testing::AssertionResult boundsNear (const juce::Path& path, juce::Rectangle<float> expected)
{
    const auto bounds = path.getBounds();
    const auto near = [] (float a, float b) { return std::abs (a - b) < 1.0e-3f; };

    if (near (bounds.getX(), expected.getX()) && near (bounds.getY(), expected.getY()) &&
        near (bounds.getRight(), expected.getRight()) && near (bounds.getBottom(), expected.getBottom()))
        return testing::AssertionSuccess();

    return testing::AssertionFailure()
           << "path bounds " << bounds.toString() << ", expected " << expected.toString();
}
} // namespace

TEST (DrawHelpers, RoundedRectanglePathWithoutRadiiIsThePlainRectangleAsOneClosedSubPath)
{
    const auto path = DrawHelpers::createRoundedRectanglePath (3.0f, 4.0f, 30.0f, 20.0f, 0, 0, 0, 0);
    const auto shape = shapeOf (path);

    EXPECT_EQ (path.getBounds(), juce::Rectangle<float> (3.0f, 4.0f, 30.0f, 20.0f));
    EXPECT_EQ (shape.subPaths, 1);
    EXPECT_EQ (shape.closes, 1);
    EXPECT_EQ (shape.vertices, 4);

    for (const auto& corner :
         { juce::Point (3.5f, 4.5f), { 32.5f, 4.5f }, { 32.5f, 23.5f }, { 3.5f, 23.5f } })
        EXPECT_TRUE (path.contains (corner)) << corner.toString();
}

TEST (DrawHelpers, RoundedRectanglePathRoundsOnlyTheCornersWithARadius)
{
    // Each corner in turn gets radius 8: the point half a pixel inside that corner is cut off, the
    // other three corners stay sharp, and the bounds stay the rectangle's.
    const juce::Rectangle<float> area (10.0f, 10.0f, 40.0f, 30.0f);
    const juce::Point<float> cornersInside[] = {
        { 10.5f, 10.5f }, { 49.5f, 10.5f }, { 49.5f, 39.5f }, { 10.5f, 39.5f }
    };

    for (int rounded = 0; rounded < 4; ++rounded)
    {
        SCOPED_TRACE (rounded);
        float radii[4] = {};
        radii[rounded] = 8.0f;

        const auto path = DrawHelpers::createRoundedRectanglePath (area.getX(), area.getY(), area.getWidth(),
                                                                   area.getHeight(), radii[0], radii[1],
                                                                   radii[2], radii[3]);
        const auto shape = shapeOf (path);

        EXPECT_TRUE (boundsNear (path, area));
        EXPECT_EQ (shape.subPaths, 1);
        EXPECT_EQ (shape.closes, 1);
        EXPECT_GT (shape.vertices, 6);

        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ (path.contains (cornersInside[corner]), corner != rounded) << corner;

        // The corner follows a circle of radius 8 inside the corner: on its diagonal, 7 from the
        // circle's centre is inside the path and 9 is outside.
        const auto toCorner = cornersInside[rounded] - area.getCentre();
        const juce::Point<float> direction (toCorner.x > 0 ? 1.0f : -1.0f, toCorner.y > 0 ? 1.0f : -1.0f);
        const auto circleCentre = cornersInside[rounded] + direction * 0.5f - direction * 8.0f;
        const auto diagonal = direction * juce::MathConstants<float>::sqrt2 * 0.5f;
        EXPECT_TRUE (path.contains (circleCentre + diagonal * 7.0f));
        EXPECT_FALSE (path.contains (circleCentre + diagonal * 9.0f));
    }
}
