#pragma once

namespace brelix
{
/** Marks the component that hosts an application's content; panels shown without a place of
    their own centre on it and close when it hides. */
class BasePeer
{
protected:
    BasePeer() = default;
    ~BasePeer() = default;
};
} // namespace brelix
