#include "support/TemporaryHome.h"

#include <cstdlib>

namespace test_support
{
namespace
{
std::optional<juce::String> getVariable (const char* name)
{
    if (const auto* value = std::getenv (name))
        return juce::String (value);

    return std::nullopt;
}

void restoreVariable (const char* name, const std::optional<juce::String>& value)
{
    if (value.has_value())
        ::setenv (name, value->toRawUTF8(), 1);
    else
        ::unsetenv (name);
}
} // namespace

TemporaryHome::TemporaryHome()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("veskar-test-home", {}, false)),
      previousHome (getVariable ("HOME")), previousConfigHome (getVariable ("XDG_CONFIG_HOME"))
{
    folder.createDirectory();
    ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", getConfigFolder().getFullPathName().toRawUTF8(), 1);
}

TemporaryHome::~TemporaryHome()
{
    restoreVariable ("HOME", previousHome);
    restoreVariable ("XDG_CONFIG_HOME", previousConfigHome);
    folder.deleteRecursively();
}
} // namespace test_support
