#include "brelix-ui/core/AsyncCallback.h"

namespace brelix
{
AsyncCallback::AsyncCallback (std::function<void()> callbackToUse) : callback (std::move (callbackToUse)) {}

AsyncCallback::~AsyncCallback()
{
    // The base cancels too, but only after the callback is gone; cancel before that.
    cancelPendingUpdate();
}

void AsyncCallback::handleAsyncUpdate()
{
    if (callback)
        callback();
}
} // namespace brelix
