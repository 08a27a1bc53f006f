/*
 * Gives the white-noise carrier display its noise pictures for the active and inactive states,
 * plus a factory that returns it as a CarrierDisplayBase the caller owns.
 */
#include "editor/tiles/WhiteNoiseCarrierDisplay.h"

#include <BinaryData.h>

WhiteNoiseCarrierDisplay::WhiteNoiseCarrierDisplay()
    : CarrierDisplayBase (brelix::Icon (BinaryData::noise_svg), brelix::Icon (BinaryData::noise_inactive_svg))
{
}

std::unique_ptr<CarrierDisplayBase> makeWhiteNoiseCarrierDisplay()
{
    return std::make_unique<WhiteNoiseCarrierDisplay>();
}
