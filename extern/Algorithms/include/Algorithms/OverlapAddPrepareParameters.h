#pragma once

#include <Algorithms/ConditionCheck.h>
#include <Algorithms/Windows.h>

#include <cstddef>

/** What Hopping, OverlapAddStep and OverlapAddWrapper are prepared with. Hopping reads only the
    sizes. */
struct OverlapAddPrepareParameters
{
    std::size_t blockSize = 0; ///< frame length
    std::size_t hopSize = 0;   ///< new samples per frame
    std::size_t numChannels = 0;
    WindowFunction analysisWindow = nullptr;
    WindowFunction synthesisWindow = nullptr; ///< null: the analysis window serves for synthesis too
};

/** The size checks that Hopping, OverlapAddStep and OverlapAddWrapper each make in prepare. A macro,
    so that a failure names the header of the class whose prepare expands it. */
#define BRX_PREPARE_CHECK_OVERLAP_ADD_SIZES(prepareParameters)                                           \
    do                                                                                                  \
    {                                                                                                   \
        BRX_PREPARE_CHECK (prepareParameters.blockSize > 0);                                            \
        BRX_PREPARE_CHECK (prepareParameters.hopSize > 0);                                              \
        BRX_PREPARE_CHECK (prepareParameters.hopSize <= prepareParameters.blockSize);                   \
        BRX_PREPARE_CHECK (prepareParameters.numChannels > 0);                                          \
    } while (false)
