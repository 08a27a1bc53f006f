#pragma once

#include "editor/VeskarLookAndFeel.h"

#include <atomic>
#include <memory>

/** Hands out the one VeskarLookAndFeel of the process while someone holds it, and makes a fresh one
    once all holders have let it go. */
class SharedLookAndFeelHolder
{
public:
    std::shared_ptr<VeskarLookAndFeel> acquire();

private:
    std::weak_ptr<VeskarLookAndFeel> instance;
    std::atomic<int> lock { 0 };
};

/** The process-wide look-and-feel of the editors, shared by all open ones. */
std::shared_ptr<VeskarLookAndFeel> getSharedLookAndFeel();
