/*
 * Tests Settings against its properties file inside a temporary home. It covers where the file
 * lives according to XDG_CONFIG_HOME, creation of a missing file, case-insensitive key reading,
 * rejection of a non-positive height, writing changes and removing a cleared height, and leaving
 * alone files with a newer version or unreadable content. The fixture writes and reads the file
 * with the same storage options Settings uses, and the reader never saves.
 */
#include "Settings.h"

#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
class SettingsTest : public testing::Test
{
protected:
    // Asked again on each call because the path depends on the environment, which the first test
    // changes between calls.
    juce::File settingsFile() const { return Settings::getStorageOptions().getDefaultFile(); }

    /** Writes the given keys the way the plug-in stores its file. */
    void writeFile (const juce::StringPairArray& keys) const
    {
        juce::PropertiesFile file (Settings::getStorageOptions());
        for (const auto& key : keys.getAllKeys())
            file.setValue (key, keys[key]);
        // Failing here only returns from the helper, so the calling test goes on.
        ASSERT_TRUE (file.saveIfNeeded());
    }

    std::unique_ptr<juce::PropertiesFile> readFile() const
    {
        auto options = Settings::getStorageOptions();
        // Stops the reader from writing the file back when it is destroyed.
        options.doNotSave = true;
        return std::make_unique<juce::PropertiesFile> (options);
    }

    // A fixture member, so gtest constructs a fresh one for each test.
    test_support::TemporaryHome home;
};
} // namespace

TEST_F (SettingsTest, FileLivesUnderTheConfigHome)
{
    EXPECT_EQ (settingsFile(), home.getConfigFolder().getChildFile ("Brelix/VESKAR/VESKAR.settings"));

    ::unsetenv ("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME unset, the path falls back to .config under the home folder.
    EXPECT_EQ (settingsFile(), home.getFolder().getChildFile (".config/Brelix/VESKAR/VESKAR.settings"));

    ::setenv ("XDG_CONFIG_HOME", "relative/path", 1); // not absolute: ignored
    EXPECT_EQ (settingsFile(), home.getFolder().getChildFile (".config/Brelix/VESKAR/VESKAR.settings"));
}

TEST_F (SettingsTest, MissingFileIsCreatedWithTheVersionAndTooltipsOff)
{
    Settings settings;
    EXPECT_FALSE (static_cast<bool> (settings.getShowTooltipsValue().getValue()));
    // A void height means no default height is stored.
    EXPECT_TRUE (settings.getDefaultHeightValue().getValue().isVoid());

    ASSERT_TRUE (settingsFile().existsAsFile());
    // The version is checked before any pending messages are dispatched.
    EXPECT_EQ (readFile()->getIntValue ("VESKAR-settings-version"), 1);

    // showTooltips is only checked after dispatching, because writes can wait on the message loop.
    test_support::dispatchPendingMessages();
    auto file = readFile();
    ASSERT_TRUE (file->containsKey ("showTooltips"));
    // The fallback is true, so a false result can only come from the stored value.
    EXPECT_FALSE (file->getBoolValue ("showTooltips", true));
}

TEST_F (SettingsTest, ReadsValuesIgnoringKeyCase)
{
    juce::StringPairArray keys;
    keys.set ("VESKAR-settings-version", "1");
    // Upper-case key, so reading it back checks that key case is ignored.
    keys.set ("SHOWTOOLTIPS", "1");
    keys.set ("defaultHeight", "720");
    writeFile (keys);

    Settings settings;
    EXPECT_TRUE (static_cast<bool> (settings.getShowTooltipsValue().getValue()));
    EXPECT_EQ (settings.getDefaultHeightValue().getValue(), juce::var (720));
}

TEST_F (SettingsTest, NonPositiveDefaultHeightIsIgnored)
{
    // Both zero and a negative value must be ignored.
    for (const auto* height : { "0", "-40" })
    {
        SCOPED_TRACE (height);
        juce::StringPairArray keys;
        keys.set ("VESKAR-settings-version", "1");
        keys.set ("defaultHeight", height);
        writeFile (keys);

        Settings settings;
        EXPECT_TRUE (settings.getDefaultHeightValue().getValue().isVoid());
    }
}

TEST_F (SettingsTest, ChangesAreWrittenAtOnceAndAClearedHeightIsRemoved)
{
    {
        Settings settings;
        settings.getShowTooltipsValue() = true;
        settings.getDefaultHeightValue() = 840;
        // Dispatch first so any posted writes reach the file before it is read.
        test_support::dispatchPendingMessages();

        auto file = readFile();
        EXPECT_TRUE (file->getBoolValue ("showTooltips", false));
        EXPECT_EQ (file->getIntValue ("defaultHeight"), 840);

        // Setting an empty var clears the height, and the key must then disappear from the file.
        settings.getDefaultHeightValue() = juce::var();
        test_support::dispatchPendingMessages();
        EXPECT_FALSE (readFile()->containsKey ("defaultHeight"));
    }

    // Made after the first Settings is destroyed, so it reads only what was written to the file.
    Settings reloaded;
    EXPECT_TRUE (static_cast<bool> (reloaded.getShowTooltipsValue().getValue()));
    EXPECT_TRUE (reloaded.getDefaultHeightValue().getValue().isVoid());
}

TEST_F (SettingsTest, FilesItCannotOwnAreNeverWritten)
{
    juce::StringPairArray newerVersion;
    newerVersion.set ("VESKAR-settings-version", "2");
    newerVersion.set ("showTooltips", "1");
    newerVersion.set ("defaultHeight", "900");

    struct Case
    {
        const char* name;
        std::function<void()> makeFile;
    };
    const Case cases[] = {
        { "newer version", [&] { writeFile (newerVersion); } },
        { "malformed", [&] { settingsFile().replaceWithText ("this is not a settings file"); } },
        { "truncated", [&] { settingsFile().replaceWithData ("\x01\x02", 2); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The raw-byte cases write straight to the path, so its folder has to exist first.
        settingsFile().getParentDirectory().createDirectory();
        c.makeFile();
        juce::MemoryBlock before;
        ASSERT_TRUE (settingsFile().loadFileAsData (before));

        {
            Settings settings;
            // Whatever the file holds, the defaults are reported.
            EXPECT_FALSE (static_cast<bool> (settings.getShowTooltipsValue().getValue()));
            EXPECT_TRUE (settings.getDefaultHeightValue().getValue().isVoid());

            // The values are changed and messages dispatched inside the block, so Settings is
            // destroyed before the file is read again.
            settings.getShowTooltipsValue() = true;
            settings.getDefaultHeightValue() = 500;
            test_support::dispatchPendingMessages();
        }

        juce::MemoryBlock after;
        ASSERT_TRUE (settingsFile().loadFileAsData (after));
        // The file must be byte-for-byte unchanged.
        EXPECT_EQ (before, after);
    }
}
