#pragma once

namespace brelix
{
/** A two-way conversion between two representations of one value. Each direction writes its result
    into the output argument and returns true, or returns false and leaves the output as it was. */
template <typename From, typename To>
class ValueConverter
{
public:
    virtual ~ValueConverter() = default;

    virtual bool convert (const From& source, To& result) const = 0;
    virtual bool convertBack (const To& source, From& result) const = 0;
};
} // namespace brelix
