/*
 * Checks that an AsyncDeleter keeps its object alive after post() until pending messages are
 * dispatched, and destroys it then. Tracked reports its destruction through the flag it refers to.
 */
#include "brelix-ui/core/AsyncDeleter.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct Tracked
{
    explicit Tracked (bool& destroyedFlag) : destroyed (destroyedFlag) {}
    ~Tracked() { destroyed = true; }
    bool& destroyed;
};
} // namespace

TEST (AsyncDeleter, DeletesItsObjectOnceTheMessageThreadDeliveredIt)
{
    bool destroyed = false;
    (new brelix::AsyncDeleter<Tracked> (std::make_unique<Tracked> (destroyed)))->post();
    EXPECT_FALSE (destroyed) << "the object lives until the message is delivered";

    test_support::dispatchPendingMessages();
    EXPECT_TRUE (destroyed);
}
