#pragma once

#include "editor/VeskarLookAndFeel.h"

#include <memory>
#include <mutex>

/** Hands out the one VeskarLookAndFeel of the process while someone holds it, and makes a fresh one
    once all holders have let it go. */
class SharedLookAndFeelHolder
{
public:
    std::shared_ptr<VeskarLookAndFeel> acquire();

private:
    std::weak_ptr<VeskarLookAndFeel> instance;
    std::mutex mutex;
};

/** The process-wide look-and-feel of the editors, shared by all open ones. */
std::shared_ptr<VeskarLookAndFeel> getSharedLookAndFeel();
