/*
 * Tests KeyMappingAutoSaver, which stores a KeyPressMappingSet as XML in the user settings under
 * "KeyMapping" whenever the mappings change while the saver exists. The store happens through the
 * message loop. The stored XML must restore into another command manager that has the same command
 * registered. Once the saver is destroyed, further changes are not written.
 */
#include "brelix-ui/state/KeyMappingAutoSaver.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
constexpr juce::CommandID openCommand = 1;

// Both managers register the same command ID, so the restored mapping has a command to attach to.
void registerOpen (juce::ApplicationCommandManager& commands)
{
    juce::ApplicationCommandInfo info (openCommand);
    info.shortName = "Open";
    commands.registerCommand (info);
}

TEST (KeyMappingAutoSaver, StoresTheMappingsWhenTheyChange)
{
    const test_support::TemporaryHome home;
    juce::ApplicationProperties properties;
    juce::PropertiesFile::Options options;
    options.applicationName = "BrelixKeysTest";
    options.filenameSuffix = ".settings";
    properties.setStorageParameters (options);

    juce::ApplicationCommandManager commands;
    registerOpen (commands);
    auto& mappings = *commands.getKeyMappings();
    const juce::KeyPress openKey ('o', juce::ModifierKeys::commandModifier, 0);

    {
        const brelix::KeyMappingAutoSaver saver (mappings, properties);
        mappings.addKeyPress (openCommand, openKey);
        // Saving goes through the message loop, so the test pumps messages until the key appears.
        ASSERT_TRUE (test_support::dispatchMessagesUntil (
            [&] { return properties.getUserSettings()->containsKey ("KeyMapping"); }));
    }

    // What was stored restores the mapping in another application's command set.
    juce::ApplicationCommandManager restored;
    registerOpen (restored);
    const auto xml = properties.getUserSettings()->getXmlValue ("KeyMapping");
    ASSERT_NE (xml, nullptr);
    ASSERT_TRUE (restored.getKeyMappings()->restoreFromXml (*xml));
    EXPECT_TRUE (restored.getKeyMappings()->containsMapping (openCommand, openKey));

    // Without a saver, changes stay out of the settings.
    properties.getUserSettings()->removeValue ("KeyMapping");
    mappings.clearAllKeyPresses();
    // Gives any queued save a chance to run before checking that nothing was written.
    test_support::dispatchPendingMessages();
    EXPECT_FALSE (properties.getUserSettings()->containsKey ("KeyMapping"));
}
} // namespace
