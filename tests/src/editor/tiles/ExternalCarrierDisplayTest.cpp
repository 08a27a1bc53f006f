/*
 * Checks the external carrier display against a real processor and editor: the six-dot sidechain
 * level meter, its grey look when the carrier is off, the dimmed inactive state, where the meter
 * sits at each display size, and the recessed box of the white-noise carrier display. Sidechain
 * audio is pushed through processBlock before the editor is opened, so the display can read a
 * settled level. Meter dots are judged by sampling one pixel at the centre of each dot in an image
 * painted at scale 4.
 */
#include "editor/tiles/ExternalCarrierDisplay.h"

#include "src/editor/tiles/TileTesting.h"
#include "editor/tiles/WhiteNoiseCarrierDisplay.h"
#include "support/ComponentPixels.h"

namespace
{
using namespace tile_testing;

class ExternalCarrierDisplayTest : public EditorFixture
{
protected:
    /** Runs the processor with a constant sidechain signal until the level follower has settled. */
    void feedSideChain (float level)
    {
        // 480 samples at 48 kHz is 10 ms per block, so the 50 blocks below feed half a second.
        constexpr int blockSize = 480;
        processor.prepareToPlay (48000.0, blockSize);
        juce::AudioBuffer<float> buffer (4, blockSize);
        juce::MidiBuffer midi;

        // Half a second: many times the follower's attack and release times.
        for (int block = 0; block < 50; ++block)
        {
            buffer.clear();
            // Channels 0 and 1 stay silent after clear(), so only channels 2 and 3 carry the
            // level.
            for (int channel = 2; channel < 4; ++channel)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), level, blockSize);
            processor.processBlock (buffer, midi);
        }
    }

    /** The dots of the meter painted into an image: true for a lit one. */
    static std::vector<bool> litDots (ExternalCarrierDisplay::LevelSegmentMeterView& meter, juce::Colour lit)
    {
        // The image is painted at scale 4, so every coordinate sampled below is the meter's own
        // coordinate times 4.
        const auto image = test_support::paintToImage (meter, 4.0f);
        const float segment = (float)meter.getWidth() / 6.0f;
        std::vector<bool> dots;

        for (int i = 0; i < 6; ++i)
        {
            // This is the centre of dot i. For the 27-wide meter of a 120x60 display, segment is
            // 4.5, so dot 0 is sampled at x = round(4 * 4.5 * 0.5) = 9 and dot 5 at round(4 * 4.5
            // * 5.5) = 99.
            const int x = juce::roundToInt (4.0f * segment * ((float)i + 0.5f));
            // This is the meter's vertical middle: a 10-high meter gives y = 20 in the image.
            const int y = juce::roundToInt (4.0f * (float)meter.getHeight() / 2.0f);
            const bool isLit = test_support::pixelNear (image, x, y, lit);
            // A dot must be either lit or in the unlit colour. Anything else means the sample
            // missed a dot, and the index names the failing one.
            EXPECT_TRUE (isLit || test_support::pixelNear (image, x, y, juce::Colour (0xff2a2c2e))) << i;
            dots.push_back (isLit);
        }

        return dots;
    }
};

TEST_F (ExternalCarrierDisplayTest, MeterLightsOneDotPerNineDecibels)
{
    const juce::Colour yellow (0xfff7e282);
    set ("carrierEnabled", 1.0f);

    struct Case
    {
        float level;
        int litDots;
    };

    // Levels are linear gains, so 10^(-54/20) is -54 dB. The cases fit thresholds every 9 dB from
    // -54: -40 dB passes -54 and -45 but not -36, giving 2 dots. Silence and exactly -54 dB light
    // nothing. 0 dB lights all six, and +6 dB (gain 2) lights no more.
    for (const auto& c : { Case { 0.0f, 0 }, Case { std::pow (10.0f, -54.0f / 20.0f), 0 },
                           Case { std::pow (10.0f, -40.0f / 20.0f), 2 }, Case { 1.0f, 6 }, Case { 2.0f, 6 } })
    {
        feedSideChain (c.level);
        // Each case gets a fresh editor, built after the level has settled and closed at the end
        // of the loop body.
        ExternalCarrierDisplay display (openEditor());
        display.setBounds (0, 0, 120, 60);
        // This lets queued asynchronous updates reach the display before its meter is painted.
        test_support::dispatchPendingMessages();

        const auto dots = litDots (display.getMeter(), yellow);
        std::vector<bool> expected (6, false);
        // Lit dots are expected to fill from the left.
        std::fill_n (expected.begin(), c.litDots, true);
        EXPECT_EQ (dots, expected) << c.level;
        closeEditor();
    }
}

TEST_F (ExternalCarrierDisplayTest, CarrierOffGreysTheDotsAndTheInactiveDisplayIsTransparentAndPlain)
{
    // A full-scale sidechain would light all six dots.
    feedSideChain (1.0f);
    set ("carrierEnabled", 0.0f);
    ExternalCarrierDisplay display (openEditor());
    display.setBounds (0, 0, 120, 60);
    // The meter becomes disabled asynchronously, so the test waits for that instead of dispatching
    // once.
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return ! display.getMeter().isEnabled(); }));

    // With the carrier off, the six dots of a full-scale level are still all drawn, but in this
    // grey instead of yellow.
    EXPECT_EQ (litDots (display.getMeter(), juce::Colour (0xff98a1a9)), std::vector<bool> (6, true));

    // The active wave is drawn in light strokes; the inactive one has none of them.
    display.setActive (true);
    EXPECT_EQ (display.getAlpha(), 1.0f);
    const auto active = test_support::paintToImage (display);
    display.setActive (false);
    // The inactive alpha is 204 / 255, which is 0.8.
    EXPECT_EQ (juce::roundToInt (display.getAlpha() * 255.0f), 204);
    const auto inactive = test_support::paintToImage (display);
    test_support::saveSnapshot (active, "external-carrier-display-active");
    test_support::saveSnapshot (inactive, "external-carrier-display-inactive");

    // This counts pixels that are more than 0.1 brighter when active; the comparison adds 0 or 1
    // per pixel.
    int differing = 0;
    for (int y = 0; y < active.getHeight(); ++y)
        for (int x = 0; x < active.getWidth(); ++x)
            differing +=
                active.getPixelAt (x, y).getBrightness() - inactive.getPixelAt (x, y).getBrightness() > 0.1f;

    EXPECT_GT (differing, 50) << "the active wave is brighter";
}

TEST_F (ExternalCarrierDisplayTest, MeterSitsInTheBottomLeftCornerAndVanishesInLowDisplays)
{
    // One display is reused for every size, so only setBounds and its layout run between cases.
    ExternalCarrierDisplay display (openEditor());

    struct Case
    {
        int w, h;
        juce::Rectangle<int> meter;
    };

    // The cases encode one rule. The meter keeps x = 5 and width 27 while it fits. Its bottom
    // stays 5 above the display's bottom, and its height is the display height minus 10, capped at
    // 10 and floored at 0. So 18 high gives height 8 at y = 5, 10 high gives height 0, and 1x1
    // gives y = 1 - 5 = -4 with width 0.
    for (const auto& c :
         { Case { 120, 60, { 5, 45, 27, 10 } }, Case { 120, 18, { 5, 5, 27, 8 } },
           Case { 120, 10, { 5, 5, 27, 0 } }, Case { 8, 6, { 5, 1, 0, 0 } }, Case { 1, 1, { 5, -4, 0, 0 } } })
    {
        display.setBounds (0, 0, c.w, c.h);
        EXPECT_EQ (display.getMeter().getBounds(), c.meter) << c.w << "x" << c.h;
        // Painting each degenerate size checks that drawing copes with zero or negative meter
        // bounds.
        test_support::paintToImage (display);
    }
}

TEST_F (ExternalCarrierDisplayTest, BoxIsRecessed)
{
    auto display = makeWhiteNoiseCarrierDisplay();
    display->setBounds (0, 0, 120, 60);
    const auto image = test_support::paintToImage (*display);
    test_support::saveSnapshot (image, "noise-carrier-display");

    // The rim is sampled at the left and top edges and the inside 4 pixels in, each with a
    // tolerance of 1.
    EXPECT_TRUE (test_support::pixelNear (image, 0, 30, juce::Colour (0xff1e2022), 1)) << "rim on the left";
    EXPECT_TRUE (test_support::pixelNear (image, 60, 0, juce::Colour (0xff1e2022), 1)) << "rim at the top";
    EXPECT_TRUE (test_support::pixelNear (image, 4, 30, juce::Colour (0xff202224), 1)) << "inside";
}
} // namespace
