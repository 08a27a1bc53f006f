/*
 * Stands in for a component descriptor and turns each port call into one line of text, "kind id
 * details", appended in call order. Tests then compare ports as plain strings. It owns each
 * property map it creates, and records process procedures with the map pointer passed in.
 */
#pragma once

#include "AaxComponentDescriptor.h"
#include "format/aax/RecordingPropertyMap.h"

#include <memory>
#include <string>
#include <vector>

/** Records every port as one line of text, in call order, and keeps the property maps it hands out. */
class RecordingComponentDescriptor final : public aax::ComponentDescriptor
{
public:
    aax::Result addAudioIn (aax::PortId port) override { return record ("audioIn", port); }
    aax::Result addAudioOut (aax::PortId port) override { return record ("audioOut", port); }
    aax::Result addAudioBufferLength (aax::PortId port) override { return record ("bufferLength", port); }
    aax::Result addSideChainIn (aax::PortId port) override { return record ("sideChainIn", port); }

    aax::Result addDataInPort (aax::PortId port, uint32_t sizeInBytes) override
    {
        return record ("dataIn", port, " size " + std::to_string (sizeInBytes));
    }

    aax::Result addPrivateData (aax::PortId port, uint32_t sizeInBytes) override
    {
        return record ("privateData", port, " size " + std::to_string (sizeInBytes));
    }

    aax::Result addMidiNode (aax::PortId port, aax::MidiNodeType type, const char* name, uint32_t mask)
        override
    {
        /* Any type other than `localInput` is printed as `localOutput`. */
        const std::string typeName = type == aax::MidiNodeType::localInput ? "localInput" : "localOutput";
        return record ("midiNode", port, " " + typeName + " \"" + name + "\" mask " + std::to_string (mask));
    }

    /* Each meter id is written as a space and four characters, most significant byte first, so
       0x41424344 becomes " ABCD". With no meters the line ends at the port id. `meterIds` must
       hold `numMeters` entries. */
    aax::Result addMeters (aax::PortId port, const aax::TypeId* meterIds, uint32_t numMeters) override
    {
        std::string ids;

        for (uint32_t i = 0; i < numMeters; ++i)
        {
            ids += ' ';

            for (int shift = 24; shift >= 0; shift -= 8)
                ids += char ((meterIds[i] >> shift) & 0xff);
        }

        return record ("meters", port, ids);
    }

    aax::PropertyMap* newPropertyMap() override
    {
        propertyMaps.push_back (std::make_unique<RecordingPropertyMap>());
        return propertyMaps.back().get();
    }

    aax::Result addProcessProcNative (aax::ProcPtr processProcedure, aax::PropertyMap* properties) override
    {
        /* The map pointer is stored as given and not owned here. */
        processProcedures.push_back ({ processProcedure, properties });
        return aax::success;
    }

    struct ProcessProcedure
    {
        aax::ProcPtr procedure;
        aax::PropertyMap* properties;
    };

    std::vector<std::string> ports;
    std::vector<std::unique_ptr<RecordingPropertyMap>> propertyMaps;
    std::vector<ProcessProcedure> processProcedures;

private:
    /* `details` brings its own leading space, and every recorded call reports success. */
    aax::Result record (const char* kind, aax::PortId port, const std::string& details = {})
    {
        ports.push_back (std::string (kind) + " " + std::to_string (port) + details);
        return aax::success;
    }
};
