#include "support/JuceEnvironment.h"
#include "support/TemporaryHome.h"

namespace test_support
{
void ignoreXErrors();
}

/** Tests that need real windows on a display (Xvfb in CI): focus, vertical blanks, the desktop. */
int main (int argc, char** argv)
{
    const test_support::TemporaryHome home;

    testing::InitGoogleTest (&argc, argv);
    test_support::ignoreXErrors();
    testing::AddGlobalTestEnvironment (new test_support::JuceEnvironment());
    return RUN_ALL_TESTS();
}
