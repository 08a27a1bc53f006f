#pragma once

#include "AaxComponentDescriptor.h"

namespace aax
{
/** Everything the host learns about one effect: names, category, factories and components.

    The host owns the descriptor and every component descriptor it hands out.
*/
class EffectDescriptor
{
public:
    virtual ~EffectDescriptor() = default;

    virtual Result addName (const char* name) = 0;
    virtual Result addCategory (uint32_t category) = 0;
    virtual Result addProcPtr (ProcPtr procedure, ProcedureKind kind) = 0;

    /** Returns a new empty component descriptor, or nullptr. */
    virtual ComponentDescriptor* newComponentDescriptor() = 0;

    virtual Result addComponent (ComponentDescriptor* component) = 0;
};
} // namespace aax
