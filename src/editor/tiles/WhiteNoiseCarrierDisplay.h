#pragma once

#include "editor/tiles/CarrierDisplayBase.h"

#include <memory>

/** The carrier display for white noise: a picture of noise bars. */
class WhiteNoiseCarrierDisplay : public CarrierDisplayBase
{
public:
    WhiteNoiseCarrierDisplay();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WhiteNoiseCarrierDisplay)
};

std::unique_ptr<CarrierDisplayBase> makeWhiteNoiseCarrierDisplay();
