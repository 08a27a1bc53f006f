#pragma once

#include "AaxPropertyMap.h"

#include <optional>
#include <utility>
#include <vector>

/** Keeps every property in the order it was added. */
class RecordingPropertyMap final : public aax::PropertyMap
{
public:
    using Entry = std::pair<aax::PropertyId, aax::PropertyValue>;

    aax::Result addProperty (aax::PropertyId property, aax::PropertyValue value) override
    {
        entries.emplace_back (property, value);
        return aax::success;
    }

    /** The last value added for a property. */
    std::optional<aax::PropertyValue> find (aax::PropertyId property) const
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->first == property)
                return it->second;

        return std::nullopt;
    }

    std::vector<Entry> entries;
};
