/*
 * Sends each layout problem line to a sink held in a function-local static, and falls back to
 * juce::Logger::outputDebugString while that sink is empty.
 */
#include "brelix-ui/layout/DebugOutput.h"

namespace brelix::Layout
{
namespace
{
DebugOutput::Sink& currentSink()
{
    static DebugOutput::Sink sink;
    return sink;
}
} // namespace

void DebugOutput::write (const juce::String& line)
{
    if (const auto& sink = currentSink())
        sink (line);
    else
        juce::Logger::outputDebugString (line);
}

void DebugOutput::setSink (Sink sink)
{
    currentSink() = std::move (sink);
}
} // namespace brelix::Layout
