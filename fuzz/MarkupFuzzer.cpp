// Feeds arbitrary bytes to the layout markup engine (see MarkupInput.h for what the first byte
// picks). Besides the sanitizers' checks it aborts when a problem line is malformed or names a line
// the input does not have, when the markup reached beyond the section it was applied to, when the
// section tree or its limits are inconsistent, or when the same markup builds differently twice.

#include "MarkupInput.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Makes this thread the message thread. Never destroyed: libFuzzer leaves through exit(), after
    // JUCE's own statics are gone.
    static const auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceInitialiser);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (const auto problem = markup_fuzz::checkMarkupInput (data, size); ! problem.empty())
    {
        std::fprintf (stderr, "markup fuzzer: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
