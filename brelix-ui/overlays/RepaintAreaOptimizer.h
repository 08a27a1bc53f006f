#pragma once

#include <memory>

namespace brelix
{
/** Owns one implementation object of a repaint-area strategy and deletes it with itself. */
struct RepaintAreaOptimizer
{
    /** The base of the strategies the optimizer can own. */
    struct Implementation
    {
        virtual ~Implementation() = default;
    };

    explicit RepaintAreaOptimizer (std::unique_ptr<Implementation> implementationToOwn = {});
    virtual ~RepaintAreaOptimizer();

    Implementation* getImplementation() const noexcept { return implementation.get(); }

private:
    std::unique_ptr<Implementation> implementation;
};
} // namespace brelix
