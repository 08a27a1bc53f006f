#pragma once

#include "AaxDescriptionHost.h"
#include "AaxEffectDescriptor.h"

namespace aax
{
/** The host's record of one module: its package and the effects it contains.

    The host owns the collection and every effect descriptor it hands out.
*/
class Collection
{
public:
    virtual ~Collection() = default;

    /** The host's description interface, or nullptr when the host offers none. */
    virtual const DescriptionHost* descriptionHost() const = 0;

    /** Returns a new empty effect descriptor, or nullptr. */
    virtual EffectDescriptor* newDescriptor() = 0;

    virtual Result addEffect (const char* effectId, EffectDescriptor* descriptor) = 0;
    virtual Result setManufacturerName (const char* name) = 0;
    virtual Result addPackageName (const char* name) = 0;
    virtual Result setPackageVersion (uint32_t version) = 0;
};
} // namespace aax
