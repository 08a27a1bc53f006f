#pragma once

namespace aax
{
/** What the host says about one of its features; the caller that acquired it deletes it. */
class FeatureInfo
{
public:
    virtual ~FeatureInfo() = default;
};
} // namespace aax
