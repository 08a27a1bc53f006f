#pragma once

#include "editor/VeskarLookAndFeel.h"

#include <gtest/gtest.h>

#include <memory>

namespace test_support
{
/** Base of the editor's test suites: one VeskarLookAndFeel is JUCE's default while a suite runs,
    installed before any of its tests measures a font, as an editor installs it before it builds its
    components. */
class EditorLookAndFeelFixture : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        instance() = std::make_unique<VeskarLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel (instance().get());
        // Faces that earlier tests resolved under another default stay cached by name; drop them.
        juce::Typeface::clearTypefaceCache();
    }

    static void TearDownTestSuite()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        instance().reset();
    }

protected:
    static VeskarLookAndFeel& lookAndFeel() { return *instance(); }

private:
    static std::unique_ptr<VeskarLookAndFeel>& instance()
    {
        static std::unique_ptr<VeskarLookAndFeel> lookAndFeel;
        return lookAndFeel;
    }
};
} // namespace test_support
