/*
 * Counts live guards under the processor's callback lock; only the first guard suspends processing
 * and only the last restores it.
 */
#include "ScopedProcessingSuspension.h"

ScopedProcessingSuspension::ScopedProcessingSuspension (Holders& holdersToJoin) : holders (holdersToJoin)
{
    const juce::ScopedLock lock (holders.processor.getCallbackLock());

    if (holders.count++ == 0)
    {
        holders.foundSuspended = holders.processor.isSuspended();
        holders.processor.suspendProcessing (true);
    }
}

ScopedProcessingSuspension::~ScopedProcessingSuspension()
{
    const juce::ScopedLock lock (holders.processor.getCallbackLock());

    // Restores what the first guard found, so an already suspended processor stays suspended.
    if (--holders.count == 0)
        holders.processor.suspendProcessing (holders.foundSuspended);
}
