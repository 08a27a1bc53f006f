/*
 * Points HOME and XDG_CONFIG_HOME at a newly created temporary folder while a TemporaryHome lives.
 * On destruction it puts both variables back as they were, or unsets them, and deletes the folder.
 */
#include "support/TemporaryHome.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace test_support
{
namespace
{
std::optional<juce::String> getVariable (const char* name)
{
    // A null result from getenv means the variable is unset, which nullopt keeps distinct from one
    // set to an empty string.
    if (const auto* value = std::getenv (name))
        return juce::String (value);

    return std::nullopt;
}

// mkdtemp names and creates the folder in one step: test programs running in parallel (ctest
// --parallel, several build trees) never share a home.
juce::File makeFreshFolder()
{
    auto path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("veskar-test-home-XXXXXX")
                    .getFullPathName()
                    .toStdString();

    // mkdtemp rewrites the XXXXXX in the string's own buffer, so path then holds the created
    // folder's name.
    if (::mkdtemp (path.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary home folder");

    return juce::File (path);
}

void restoreVariable (const char* name, const std::optional<juce::String>& value)
{
    if (value.has_value())
        ::setenv (name, value->toRawUTF8(), 1);
    else
        ::unsetenv (name);
}
} // namespace

// The previous values are read in the initialisers, before the body overwrites them.
TemporaryHome::TemporaryHome()
    : folder (makeFreshFolder()), previousHome (getVariable ("HOME")),
      previousConfigHome (getVariable ("XDG_CONFIG_HOME"))
{
    ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", getConfigFolder().getFullPathName().toRawUTF8(), 1);
}

TemporaryHome::~TemporaryHome()
{
    restoreVariable ("HOME", previousHome);
    restoreVariable ("XDG_CONFIG_HOME", previousConfigHome);
    // Everything the tests wrote under the home is removed with it.
    folder.deleteRecursively();
}
} // namespace test_support
