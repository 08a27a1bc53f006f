#include "support/JuceEnvironment.h"
#include "support/TemporaryHome.h"

int main (int argc, char** argv)
{
    // No test may touch the real user's settings file, so the whole run gets its own home.
    const test_support::TemporaryHome home;

    testing::InitGoogleTest (&argc, argv);
    testing::AddGlobalTestEnvironment (new test_support::JuceEnvironment());
    return RUN_ALL_TESTS();
}
