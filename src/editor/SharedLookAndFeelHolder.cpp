#include "editor/SharedLookAndFeelHolder.h"

#include <juce_core/juce_core.h>

std::shared_ptr<VeskarLookAndFeel> SharedLookAndFeelHolder::acquire()
{
    // Spins briefly, then gives the thread's time slice away between further tries.
    constexpr int triesBeforeYielding = 19;

    for (int tries = 0;; ++tries)
    {
        int expected = 0;

        if (lock.compare_exchange_weak (expected, 1, std::memory_order_acquire))
            break;

        if (tries >= triesBeforeYielding)
            juce::Thread::sleep (0);
    }

    auto shared = instance.lock();

    if (shared == nullptr)
    {
        shared = std::make_shared<VeskarLookAndFeel>();
        instance = shared;
    }

    lock.store (0, std::memory_order_release);
    return shared;
}

std::shared_ptr<VeskarLookAndFeel> getSharedLookAndFeel()
{
    static SharedLookAndFeelHolder holder;
    return holder.acquire();
}
