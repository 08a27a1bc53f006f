#pragma once

#include "AaxPropertyMap.h"

namespace aax
{
/** One processing configuration of an effect: the fields of its algorithm context and its process procedure.

    The host owns the descriptor and every property map it hands out.
*/
class ComponentDescriptor
{
public:
    virtual ~ComponentDescriptor() = default;

    virtual Result addAudioIn (PortId port) = 0;
    virtual Result addAudioOut (PortId port) = 0;
    virtual Result addAudioBufferLength (PortId port) = 0;
    virtual Result addSideChainIn (PortId port) = 0;
    virtual Result addDataInPort (PortId port, uint32_t sizeInBytes) = 0;
    virtual Result addPrivateData (PortId port, uint32_t sizeInBytes) = 0;
    virtual Result addMidiNode (PortId port, MidiNodeType type, const char* name, uint32_t channelMask) = 0;
    virtual Result addMeters (PortId port, const TypeId* meterIds, uint32_t numMeters) = 0;

    /** Returns a new empty property map, or nullptr. */
    virtual PropertyMap* newPropertyMap() = 0;

    virtual Result addProcessProcNative (ProcPtr processProcedure, PropertyMap* properties) = 0;
};
} // namespace aax
