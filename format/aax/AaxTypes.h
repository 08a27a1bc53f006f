#pragma once

#include <cstdint>

/** The part of the AAX host interface that the effect description uses, written for this plug-in.

    Values that a host reads back (result codes, property numbers, stem formats) are the ones AAX hosts
    expect; the names are ours.
*/
namespace aax
{
using Result = int32_t;

/** Result codes of the interface calls. */
enum ResultCode : Result
{
    success = 0,
    nullObjectError = -20004 ///< a call needed an object and got none
};

/** A four-character type identifier. */
using TypeId = uint32_t;

/** Packs four characters into a TypeId, the first character in the top byte. */
constexpr TypeId fourCharCode (const char (&chars)[5]) noexcept
{
    return (TypeId (uint8_t (chars[0])) << 24) | (TypeId (uint8_t (chars[1])) << 16)
           | (TypeId (uint8_t (chars[2])) << 8) | TypeId (uint8_t (chars[3]));
}

/** Identifies a field of the algorithm context that the host fills for every processing call. */
using PortId = int32_t;

/** Numbers of the properties a component's property map can carry. */
enum class PropertyId : int32_t
{
    manufacturerId = 11,
    productId = 12,
    nativePlugInId = 13,
    audioSuitePlugInId = 14,
    inputStemFormat = 51,
    outputStemFormat = 52,
    canBypass = 60,
    supportsSideChainInput = 116,
    hasNoEditor = 151,
    // Three host flags that JUCE-built effects set to 1 on every component.
    hostFlag304 = 304,
    hostFlag309 = 309,
    hostFlag352 = 352
};

using PropertyValue = int32_t;

enum class MidiNodeType
{
    localInput,
    localOutput
};

/** An entry point the host calls: a factory or a process procedure, cast to this type for registration. */
using ProcPtr = void (*)();

/** What a procedure registered on an effect descriptor creates. */
enum class ProcedureKind
{
    effectGui,
    effectParameters
};

/** A 128-bit identifier, laid out as {data1-data2-data3-data4}. */
struct Uid
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];

    friend bool operator== (const Uid&, const Uid&) = default;
};

/** The host feature that tells which stem formats the host supports. */
inline constexpr Uid stemFormatFeature { 0x729DD3E6,
                                         0xD3DC,
                                         0x484C,
                                         { 0x91, 0x69, 0xF0, 0x64, 0xA0, 0x12, 0x60, 0x1D } };
} // namespace aax
