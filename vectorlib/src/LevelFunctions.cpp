// Installs a platform level over the generic functions. Built for the generic instruction set:
// each level's kernels live in their own source, built for that level only, and are reached
// from here only once the level has been chosen for this processor.
#include "VectorLevels.h"

namespace vectorlib::detail
{
void installLevelFunctions (int level)
{
    using T = VectorFunctionTable;
    switch (level)
    {
        case vectorLevelSSE2:
            installKernelsSSE2();
            T::createFft = createFftSSE2;
            T::destroyFft = destroyFftSSE2;
            break;
        case vectorLevelSSE3:
            installKernelsSSE2();
            T::createFft = createFftSSE3;
            T::destroyFft = destroyFftSSE3;
            break;
        case vectorLevelSSE4:
            installKernelsSSE4();
            T::createFft = createFftSSE4;
            T::destroyFft = destroyFftSSE4;
            break;
        case vectorLevelAVX:
            installKernelsAVX();
            T::createFft = createFftAVX;
            T::destroyFft = destroyFftAVX;
            break;
        default:
            break;
    }
}
} // namespace vectorlib::detail
