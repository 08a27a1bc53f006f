#pragma once

#include "AaxDescriptionHost.h"

#include <memory>
#include <vector>

/** Hands out feature information and counts how much of it is still held by the caller. */
class RecordingDescriptionHost final : public aax::DescriptionHost
{
public:
    std::unique_ptr<const aax::FeatureInfo> acquireFeatureProperties (const aax::Uid& feature) const override
    {
        requested.push_back (feature);
        return std::make_unique<HeldFeature> (held);
    }

    mutable std::vector<aax::Uid> requested;
    mutable int held = 0;

private:
    class HeldFeature final : public aax::FeatureInfo
    {
    public:
        explicit HeldFeature (int& counter) : count (counter) { ++count; }
        ~HeldFeature() override { --count; }

    private:
        int& count;
    };
};
