#include "Settings.h"

namespace
{
const juce::String versionKey ("VESKAR-settings-version");
const juce::String showTooltipsKey ("showTooltips");
const juce::String defaultHeightKey ("defaultHeight");

// The file format this version reads and writes; a newer one is left alone.
constexpr int currentSettingsVersion = 1;

juce::String getSettingsFolderName()
{
#if JUCE_LINUX || JUCE_BSD
    // Per-user configuration on Linux belongs under $XDG_CONFIG_HOME, which defaults to ~/.config
    // and must be absolute to count.
    auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    if (! juce::File::isAbsolutePath (configHome))
        configHome = "~/.config";

    return juce::File (configHome).getChildFile ("Brelix/VESKAR").getFullPathName();
#else
    return "Brelix/VESKAR";
#endif
}
} // namespace

juce::PropertiesFile::Options Settings::getStorageOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "VESKAR";
    options.filenameSuffix = "settings";
    options.folderName = getSettingsFolderName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = true;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 0;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.processLock = nullptr;
    return options;
}

Settings::Settings()
    : showTooltipsCallback (showTooltips, [this] (const bool& show) { writeShowTooltips (show); }),
      defaultHeightCallback (defaultHeight,
                             [this] (const juce::Value& height) { writeDefaultHeight (height); })
{
    setStorageParameters (getStorageOptions());
    auto* file = getUserSettings();

    // Rewriting a file we could not read would destroy whatever the user had in it.
    if (file == nullptr || ! file->isValidFile())
    {
        enabled = false;
        return;
    }

    const auto version = file->getIntValue (versionKey, 0);

    if (version == 0)
        file->setValue (versionKey, currentSettingsVersion);
    else if (version > currentSettingsVersion)
        enabled = false;

    if (! enabled)
        return;

    showTooltips = file->getBoolValue (showTooltipsKey, false);

    if (const auto height = file->getIntValue (defaultHeightKey, 0); height > 0)
        defaultHeight = height;
}

Settings::~Settings() = default;

void Settings::writeShowTooltips (bool show)
{
    if (enabled)
        getUserSettings()->setValue (showTooltipsKey, show);
}

void Settings::writeDefaultHeight (const juce::Value& height)
{
    if (! enabled)
        return;

    const auto value = height.getValue();

    if (value.isInt() || value.isInt64())
        getUserSettings()->setValue (defaultHeightKey, value);
    else
        getUserSettings()->removeValue (defaultHeightKey);
}
