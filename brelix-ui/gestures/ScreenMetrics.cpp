/*
 * Converts between pixels and millimetres with the scale and dpi of the display that contains a
 * point, falling back to the defaults when no display does.
 */
#include "brelix-ui/gestures/ScreenMetrics.h"

namespace brelix
{
namespace
{
constexpr double millimetresPerInch = 25.4;
}

DisplayMetrics DisplayMetrics::at (juce::Point<int> position)
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (position))
        return { display->scale, display->dpi };

    return {};
}

double pixelsToMillimetres (double pixels, double scale, double dpi) noexcept
{
    // Example: 100 px at scale 1 and 300 dpi is 100 × 25.4 / 300 ≈ 8.47 mm.
    return pixels * millimetresPerInch * scale / dpi;
}

double millimetresToPixels (double millimetres, double scale, double dpi) noexcept
{
    // The exact inverse of pixelsToMillimetres with the same scale and dpi.
    return dpi * millimetres / (scale * millimetresPerInch);
}

double pixelsToMillimetres (double pixels, juce::Point<int> position)
{
    const auto metrics = DisplayMetrics::at (position);
    return pixelsToMillimetres (pixels, metrics.scale, metrics.dpi);
}

double millimetresToPixels (double millimetres, juce::Point<int> position)
{
    const auto metrics = DisplayMetrics::at (position);
    return millimetresToPixels (millimetres, metrics.scale, metrics.dpi);
}
} // namespace brelix
