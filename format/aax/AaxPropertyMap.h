#pragma once

#include "AaxTypes.h"

namespace aax
{
/** Numbered properties of a component, given to the host with its process procedure. */
class PropertyMap
{
public:
    virtual ~PropertyMap() = default;

    virtual Result addProperty (PropertyId property, PropertyValue value) = 0;
};
} // namespace aax
