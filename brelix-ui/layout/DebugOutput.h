#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace brelix::Layout
{
/** Where the layout engine writes its problems, one line per call.

    By default the line goes to juce::Logger::outputDebugString, which on Linux writes straight to
    std::cerr and ignores juce::Logger::setCurrentLogger; a sink set here receives it instead.
    Message thread only.
*/
struct DebugOutput
{
    using Sink = std::function<void (const juce::String& line)>;

    static void write (const juce::String& line);

    /** Replaces the destination of write(); an empty function restores the default. */
    static void setSink (Sink sink);
};
} // namespace brelix::Layout
