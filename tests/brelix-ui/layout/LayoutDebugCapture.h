#pragma once

#include "brelix-ui/layout/DebugOutput.h"

namespace test_support
{
/** Collects the layout engine's debug output while it exists. */
class LayoutDebugCapture
{
public:
    LayoutDebugCapture()
    {
        brelix::Layout::DebugOutput::setSink ([this] (const juce::String& line) { lines.add (line); });
    }

    ~LayoutDebugCapture() { brelix::Layout::DebugOutput::setSink ({}); }

    juce::StringArray lines;
};
} // namespace test_support
