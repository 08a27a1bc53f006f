/*
 * Stands in for the host's collection and records every registration in public fields for tests to
 * compare. `newDescriptor` creates effect descriptors that the collection owns until it is
 * destroyed. `addEffect` stores only a non-owning pointer next to the id. `host` and
 * `givesDescriptors` are set by the test before describing.
 */
#pragma once

#include "AaxCollection.h"
#include "format/aax/RecordingDescriptionHost.h"
#include "format/aax/RecordingEffectDescriptor.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/** A host's collection that records what the module registers; it owns the descriptors it hands out. */
class RecordingCollection final : public aax::Collection
{
public:
    const aax::DescriptionHost* descriptionHost() const override { return host; }

    /* Returning null when `givesDescriptors` is false lets a test make descriptor creation fail. */
    aax::EffectDescriptor* newDescriptor() override
    {
        if (! givesDescriptors)
            return nullptr;

        descriptors.push_back (std::make_unique<RecordingEffectDescriptor>());
        return descriptors.back().get();
    }

    aax::Result addEffect (const char* effectId, aax::EffectDescriptor* descriptor) override
    {
        /* A descriptor of another type is stored as null by the cast, and the call still reports
           success. */
        effects.emplace_back (effectId, dynamic_cast<RecordingEffectDescriptor*> (descriptor));
        return aax::success;
    }

    aax::Result setManufacturerName (const char* name) override
    {
        manufacturerName = name;
        return aax::success;
    }

    aax::Result addPackageName (const char* name) override
    {
        packageNames.emplace_back (name);
        return aax::success;
    }

    aax::Result setPackageVersion (uint32_t version) override
    {
        packageVersion = version;
        return aax::success;
    }

    const RecordingDescriptionHost* host = nullptr;
    bool givesDescriptors = true;

    std::vector<std::pair<std::string, RecordingEffectDescriptor*>> effects;
    std::optional<std::string> manufacturerName;
    std::vector<std::string> packageNames;
    std::optional<uint32_t> packageVersion;

private:
    /* `descriptors` owns the objects that the pointers in `effects` refer to. */
    std::vector<std::unique_ptr<RecordingEffectDescriptor>> descriptors;
};
