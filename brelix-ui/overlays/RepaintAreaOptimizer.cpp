/*
 * Owns the strategy handed in at construction, possibly none, and destroys it along with the
 * optimizer.
 */
#include "brelix-ui/overlays/RepaintAreaOptimizer.h"

namespace brelix
{
RepaintAreaOptimizer::RepaintAreaOptimizer (std::unique_ptr<Implementation> implementationToOwn)
    : implementation (std::move (implementationToOwn))
{
}

RepaintAreaOptimizer::~RepaintAreaOptimizer() = default;
} // namespace brelix
