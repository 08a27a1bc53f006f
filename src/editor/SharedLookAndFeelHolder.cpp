#include "editor/SharedLookAndFeelHolder.h"

std::shared_ptr<VeskarLookAndFeel> SharedLookAndFeelHolder::acquire()
{
    // Building a look-and-feel loads fonts, far too long to spin for: a plain mutex.
    const std::lock_guard guard (mutex);

    auto shared = instance.lock();

    if (shared == nullptr)
    {
        shared = std::make_shared<VeskarLookAndFeel>();
        instance = shared;
    }

    return shared;
}

std::shared_ptr<VeskarLookAndFeel> getSharedLookAndFeel()
{
    static SharedLookAndFeelHolder holder;
    return holder.acquire();
}
