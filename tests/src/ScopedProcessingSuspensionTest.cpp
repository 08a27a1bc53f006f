/*
 * Tests ScopedProcessingSuspension guards that share one Holders object over a Processor. The
 * first test plays scripted orders of guard starts and ends on one thread and checks after each
 * step that the processor is suspended while any guard is live, or throughout if it was suspended
 * before the holders were made. The second runs four threads that each toggle two guards at
 * random, checks under the callback lock that a thread holding a guard never sees the processor
 * unsuspended, and then checks that it ends unsuspended and still makes sound.
 */
#include "ScopedProcessingSuspension.h"

#include "Processor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

namespace
{
using Guard = std::optional<ScopedProcessingSuspension>;

bool isSuspendedUnderLock (Processor& processor)
{
    // The flag is written under the callback lock, so another thread reads it under that lock too.
    const juce::ScopedLock lock (processor.getCallbackLock());
    return processor.isSuspended();
}

/** Whether a block played as the wrappers play it, under the callback lock and silent while the
    processor is suspended, gives sound after the processor's latency. */
bool soundsAfterTheLatency (Processor& processor)
{
    constexpr int blockSize = 512;
    juce::AudioBuffer<float> buffer (4, blockSize);
    juce::MidiBuffer midi;

    // Blocks are played until one starts past the latency, so the last block's output comes from
    // input already fed in: with a latency of 600, blocks start at 0, 512 and 1024.
    for (int played = 0; played <= processor.getLatencySamples(); played += blockSize)
    {
        // Clearing keeps the other three channels silent and stops the previous block's output
        // from being measured again.
        buffer.clear();
        for (int s = 0; s < blockSize; ++s)
            buffer.setSample (0, s, 0.5f * std::sin (0.05f * static_cast<float> (played + s)));

        const juce::ScopedLock lock (processor.getCallbackLock());

        // A suspended processor leaves a silent block, so a suspension that never lifts fails the
        // magnitude check.
        if (processor.isSuspended())
            buffer.clear();
        else
            processor.processBlock (buffer, midi);
    }

    // The input peaks at 0.5, so anything above 0.01 means the processor passed sound through
    // rather than silence.
    return buffer.getMagnitude (0, 0, blockSize) > 0.01f;
}
} // namespace

TEST (ScopedProcessingSuspension, ProcessingResumesWhenTheLastGuardEndsWhateverTheOrder)
{
    struct Case
    {
        const char* name;
        bool suspendedBefore;
        std::vector<int> steps; // guard n begins at n, ends at -n
    };

    const Case cases[] = {
        { "overlapping", false, { 1, 2, -1, -2 } },
        { "nested", false, { 1, 2, -2, -1 } },
        { "one after the other", false, { 1, -1, 2, -2 } },
        { "three interleaved", false, { 1, 2, -1, 3, -2, -3 } },
        { "overlapping over a suspension from before", true, { 1, 2, -1, -2 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Processor processor;
        // The suspension is set before the holders are made, so the fifth case shows that ending
        // every guard brings back the earlier state rather than forcing processing on.
        processor.suspendProcessing (c.suspendedBefore);
        ScopedProcessingSuspension::Holders holders (processor);
        // Indexed by guard number, 1 to 3, so slot 0 is never used.
        Guard guards[4];
        int numLive = 0;

        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto step = c.steps[i];
            auto& guard = guards[std::abs (step)];

            if (step > 0)
                guard.emplace (holders);
            else
                guard.reset();

            numLive += step > 0 ? 1 : -1;
            // Suspended while any guard is live; in the "from before" case it must stay suspended
            // even after the last guard ends.
            EXPECT_EQ (processor.isSuspended(), numLive > 0 || c.suspendedBefore) << "after step " << i;
        }
    }
}

TEST (ScopedProcessingSuspension, GuardsOverlappingOnSeveralThreadsLeaveTheSoundOn)
{
    Processor processor;
    processor.prepareToPlay (48000.0, 512);
    ASSERT_TRUE (soundsAfterTheLatency (processor));

    ScopedProcessingSuspension::Holders holders (processor);
    constexpr int numThreads = 4;
    constexpr int numSteps = 2000;
    std::atomic<int> numStarted { 0 };
    std::atomic<int> numUnsuspendedWhileHeld { 0 };
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back (
            [&, t]
            {
                // A distinct fixed seed per thread gives each thread a different sequence that
                // repeats from run to run.
                juce::Random random (t + 1);
                Guard first, second;

                // Each thread waits until all four have started, so their guards overlap as much
                // as possible.
                for (++numStarted; numStarted.load() < numThreads;)
                    std::this_thread::yield();

                // Each thread holds up to two guards and ends them in either order.
                for (int i = 0; i < numSteps; ++i)
                {
                    auto& guard = random.nextBool() ? first : second;

                    if (guard.has_value())
                        guard.reset();
                    else
                        guard.emplace (holders);

                    // Only checked while this thread holds a guard; the read takes the callback
                    // lock because the flag is written under it.
                    if ((first.has_value() || second.has_value()) && ! isSuspendedUnderLock (processor))
                        ++numUnsuspendedWhileHeld;
                }
            });

    // The guards are locals of each thread's lambda, so any guard still held ends when its thread
    // returns, before the checks below.
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (numUnsuspendedWhileHeld.load(), 0);
    EXPECT_FALSE (processor.isSuspended());
    EXPECT_TRUE (soundsAfterTheLatency (processor));
}
