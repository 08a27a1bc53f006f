#pragma once

#include "values/PauseSpinLock.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace detail
{
/** The cache of a ValueTreeProperty: an atomic for bool, a spin-locked pair for the optional
    64-bit value, so that any thread may read it without touching the tree. */
template <typename T>
class PropertyCache;

template <>
class PropertyCache<bool>
{
public:
    bool load() const noexcept { return value.load (std::memory_order_acquire); }
    void store (bool v) noexcept { value.store (v, std::memory_order_release); }
    bool compareExchange (bool expected, bool desired) noexcept
    {
        return value.compare_exchange_strong (expected, desired, std::memory_order_acq_rel);
    }

private:
    std::atomic<bool> value{ false };
};

template <>
class PropertyCache<std::optional<std::uint64_t>>
{
public:
    std::optional<std::uint64_t> load() const noexcept;
    void store (std::optional<std::uint64_t> v) noexcept;

private:
    mutable PauseSpinLock lock;
    std::uint64_t value = 0;
    bool engaged = false;
};
} // namespace detail

/** A typed, cached view of one property of the parameter state's tree. The audio thread reads the
    cache; the editor gets juce::Values over it; writes go through a constraining function into the
    tree. It keeps a pointer to the state's tree member, so it follows the state when that is
    replaced. Instantiated as ValueTreeProperty<bool, 2, 1> and
    ValueTreeProperty<std::optional<std::uint64_t>, 1, 1>; the two integers only tell the
    instantiations apart, the behaviour depends on the value type alone. */
template <typename T, int, int>
class ValueTreeProperty : public juce::ValueTree::Listener
{
public:
    using ValueType = T;
    using Constrainer = std::function<T (T)>;

    ValueTreeProperty (juce::ValueTree& treeToUse, const juce::Identifier& propertyToUse,
                       const juce::var& defaultValueToUse, Constrainer constrainerToUse);
    ~ValueTreeProperty() override;

    /** The cached value; safe from any thread. */
    T get() const noexcept { return cached.load(); }

    /** Message thread: constrains v, caches it, writes it into the tree and tells the values. */
    void setValue (T v);

    /** A juce::Value over this property; it reads void and ignores writes once the property is gone. */
    juce::Value getValueObject();

    /** Any thread: replaces the cached value by desired when it equals expected, without touching
        the tree; returns whether it did. writeCachedValue() later carries it into the tree. */
    template <typename U = T>
    bool compareExchangeCachedValue (U expected, U desired) noexcept requires std::is_same_v<U, bool>
    {
        return cached.compareExchange (expected, desired);
    }

    /** Message thread: writes the cached value as it is now into the tree and tells the values. */
    void writeCachedValue();

    /** Any thread: writes the cached value as it is now into another tree, such as a copy of the
        state being saved, unless that tree holds it already (read as this property reads the
        state); nobody is told. */
    void writeCachedValueTo (juce::ValueTree& target) const;

    void valueTreePropertyChanged (juce::ValueTree& changedTree,
                                   const juce::Identifier& changedProperty) override;
    void valueTreeRedirected (juce::ValueTree& changedTree) override;

private:
    class ValueSource;

    /** The value a tree holds for this property: the default where it has none. */
    T readFrom (const juce::ValueTree& source) const;
    /** Re-reads the tree; tells the values and returns true when the cached value changed. */
    bool updateCachedValue();
    void writeToTree (T v);
    void notifyValueSources();

    typename juce::WeakReference<ValueTreeProperty>::Master masterReference;
    friend class juce::WeakReference<ValueTreeProperty>;

    juce::ValueTree* tree;
    juce::Identifier property;
    juce::UndoManager* undoManager = nullptr;
    juce::var defaultValue;
    Constrainer constrainer;
    detail::PropertyCache<T> cached;
    juce::ListenerList<ValueSource> valueSources;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueTreeProperty)
};

extern template class ValueTreeProperty<bool, 2, 1>;
extern template class ValueTreeProperty<std::optional<std::uint64_t>, 1, 1>;

using BoolStateProperty = ValueTreeProperty<bool, 2, 1>;
using OptionalIndexStateProperty = ValueTreeProperty<std::optional<std::uint64_t>, 1, 1>;
