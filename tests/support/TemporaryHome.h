#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace test_support
{
/** Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for its lifetime, so per-user files
    land there; restores both and deletes the folder afterwards. */
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    const juce::File& getFolder() const noexcept { return folder; }
    /** XDG_CONFIG_HOME inside the folder. */
    juce::File getConfigFolder() const { return folder.getChildFile ("config"); }

private:
    juce::File folder;
    std::optional<juce::String> previousHome;
    std::optional<juce::String> previousConfigHome;
};
} // namespace test_support
