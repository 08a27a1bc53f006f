#pragma once

#include <vectorlib/VectorFunctionTable.h>

#include <string>

namespace veskar::testing
{
/** A readable name of a processor level, for test and benchmark names. */
inline std::string levelName (int level)
{
    switch (level)
    {
        case vectorLevelGeneric:
            return "Generic";
        case vectorLevelSSE2:
            return "SSE2";
        case vectorLevelSSE3:
            return "SSE3";
        case vectorLevelSSE4:
            return "SSE4";
        case vectorLevelAVX:
            return "AVX";
        default:
            return "Level" + std::to_string (level);
    }
}
} // namespace veskar::testing
