// The markup fuzzer's seed corpus, replayed through the fuzzer's checks in the ordinary build.

#include "fuzz/MarkupInput.h"

#include <gtest/gtest.h>

namespace
{
TEST (MarkupCorpus, EverySeedPassesTheFuzzerChecks)
{
    const auto files = juce::File (VESKAR_MARKUP_CORPUS).findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (files.isEmpty()) << "no seeds in " << VESKAR_MARKUP_CORPUS;

    for (const auto& file : files)
    {
        juce::MemoryBlock data;
        ASSERT_TRUE (file.loadFileAsData (data));
        EXPECT_EQ (
            markup_fuzz::checkMarkupInput (static_cast<const std::uint8_t*> (data.getData()), data.getSize()),
            "")
            << file.getFileName();
    }
}
} // namespace
