/*
 * Tests InternalStateMasterModul, which writes its whole state tree, attached sub-modules
 * included, into the user settings of an ApplicationProperties. The tree is stored base64 encoded
 * under the master's name. A reported change triggers a store, and a timer also stores changes
 * that nobody reported. The fixture sets the settings file options and decodes the stored tree the
 * way an application reading its settings would.
 */
#include "brelix-ui/state/InternalStateMasterModul.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
struct InternalStateMasterModulTest : ::testing::Test
{
    InternalStateMasterModulTest()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "BrelixStateTest";
        options.filenameSuffix = ".settings";
        options.folderName = "BrelixStateTest";
        properties.setStorageParameters (options);
    }

    /** The tree stored under the key, decoded as an application reading its settings would. */
    juce::ValueTree storedTree (const juce::String& key)
    {
        juce::MemoryBlock data;

        // A missing key or text that does not decode gives an invalid tree.
        if (! data.fromBase64Encoding (properties.getUserSettings()->getValue (key)))
            return {};

        return juce::ValueTree::readFromData (data.getData(), data.getSize());
    }

    // Declared before properties, so it is constructed before the settings and destroyed after
    // them.
    test_support::TemporaryHome home;
    juce::ApplicationProperties properties;
};

TEST_F (InternalStateMasterModulTest, AChangeStoresTheWholeTreeEncoded)
{
    brelix::InternalStateMasterModul master ("VeskarApp", properties);
    brelix::InternalStateModul options ("Options");
    master.getState().setProperty ("version", 3, nullptr);
    options.getState().setProperty ("theme", "dark", nullptr);
    master.attachToMaster (options);
    EXPECT_TRUE (master.isMaster());

    options.getState().setProperty ("zoom", 1.5, nullptr);
    // With an empty name the change is reported under the module's own name, and the master then
    // stores the whole tree, including the options child.
    options.notifyChanged ({});

    juce::ValueTree expected ("VeskarApp");
    expected.setProperty ("version", 3, nullptr);
    juce::ValueTree expectedOptions ("Options");
    expectedOptions.setProperty ("theme", "dark", nullptr);
    expectedOptions.setProperty ("zoom", 1.5, nullptr);
    expected.appendChild (expectedOptions, nullptr);

    const auto stored = storedTree ("VeskarApp");
    EXPECT_TRUE (stored.isEquivalentTo (expected)) << stored.toXmlString();
}

TEST_F (InternalStateMasterModulTest, TheTimerStoresChangesNobodyReported)
{
    brelix::InternalStateMasterModul master ("VeskarApp", properties, 5);
    master.getState().setProperty ("width", 640, nullptr);

    // Pumps messages until the width appears; no notifyChanged call is made, so only the timer can
    // store it.
    EXPECT_TRUE (
        test_support::dispatchMessagesUntil ([&] { return storedTree ("VeskarApp").hasProperty ("width"); }));
}
} // namespace
