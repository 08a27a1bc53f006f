#pragma once

#include "AaxFeatureInfo.h"
#include "AaxTypes.h"

#include <memory>

namespace aax
{
/** The host as it answers questions while the module describes its effects. */
class DescriptionHost
{
public:
    virtual ~DescriptionHost() = default;

    /** The host's information on a feature, or nullptr when it has none. */
    virtual std::unique_ptr<const FeatureInfo> acquireFeatureProperties (const Uid& feature) const = 0;
};
} // namespace aax
