// TEMPORARY until the platform kernels land: the platform levels run the generic functions.
#include "VectorLevels.h"

namespace vectorlib::detail
{
void installLevelFunctions (int) {}
} // namespace vectorlib::detail
