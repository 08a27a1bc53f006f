/*
 * Mirrors one property of a ValueTree in a cache that any thread can read. setValue passes the
 * value through the constrainer, stores it in the cache and then writes it to the tree with this
 * listener excluded, so the write does not come back. Changes others make to the tree arrive
 * through the listener and refresh the cache. Each write, and each refresh that alters the cache,
 * sends an asynchronous change message to every ValueSource handed out by getValueObject. The
 * toVar and fromVar overloads convert between var and each instantiated T.
 */
#include "values/ValueTreeProperty.h"

#include <algorithm>
#include <limits>

namespace detail
{
// The optional is kept as a value plus an engaged flag under the spin lock, so a reader never sees
// the flag of one store with the value of another.
std::optional<std::uint64_t> PropertyCache<std::optional<std::uint64_t>>::load() const noexcept
{
    lock.lock();
    const auto result = engaged ? std::optional<std::uint64_t> (value) : std::nullopt;
    lock.unlock();
    return result;
}

void PropertyCache<std::optional<std::uint64_t>>::store (std::optional<std::uint64_t> v) noexcept
{
    lock.lock();
    // An absent value is stored as 0 with engaged false.
    value = v.value_or (0);
    engaged = v.has_value();
    lock.unlock();
}
} // namespace detail

namespace
{
juce::var toVar (bool v)
{
    return v;
}

juce::var toVar (std::optional<std::uint64_t> v)
{
    // An absent value becomes a void var in the tree.
    return v.has_value() ? juce::var (static_cast<juce::int64> (*v)) : juce::var();
}

void fromVar (const juce::var& v, bool& result)
{
    result = static_cast<bool> (v);
}

void fromVar (const juce::var& v, std::optional<std::uint64_t>& result)
{
    // Void and undefined vars mean absent.
    if (v.isVoid() || v.isUndefined())
    {
        result.reset();
    }
    else if (v.isDouble())
    {
        // A loaded state is outside input: NaN and doubles beyond the int64 range have no defined
        // integer conversion, so they are clamped in the double domain first.
        const auto d = static_cast<double> (v);
        constexpr auto largest = 9.2233720368547748e18; // 2^63, the first double above INT64_MAX
        // Example: -3.5 and NaN give 0, because NaN fails d > 0.0; 1e19 gives INT64_MAX; 42.9
        // truncates to 42.
        result = ! (d > 0.0) ? 0u
                 : d >= largest ? static_cast<std::uint64_t> (std::numeric_limits<juce::int64>::max())
                                : static_cast<std::uint64_t> (static_cast<juce::int64> (d));
    }
    else
    {
        // Other vars go through var's int64 conversion, and negative results clamp to 0, so -5
        // gives 0.
        result = static_cast<std::uint64_t> (std::max (static_cast<juce::int64> (v), juce::int64{ 0 }));
    }
}
} // namespace

/** A juce::Value source over the property. It refers to the property weakly, so values handed to
    the editor outlive the processor harmlessly. */
template <typename T, int A, int B>
class ValueTreeProperty<T, A, B>::ValueSource : public juce::Value::ValueSource
{
public:
    // Registers itself, so notifyValueSources reaches this source.
    explicit ValueSource (ValueTreeProperty& owner) : property (&owner) { owner.valueSources.add (this); }

    ~ValueSource() override
    {
        // The owner may already be gone. Its destructor clears masterReference, which leaves this
        // weak reference null.
        if (auto* owner = property.get())
            owner->valueSources.remove (this);
    }

    juce::var getValue() const override
    {
        if (auto* owner = property.get())
            return toVar (owner->get());

        // Once the owner is gone, the value reads as void.
        return {};
    }

    void setValue (const juce::var& newValue) override
    {
        if (auto* owner = property.get())
        {
            T converted{};
            fromVar (newValue, converted);
            // The owner's setValue applies the constrainer to the converted value.
            owner->setValue (converted);
        }
    }

private:
    juce::WeakReference<ValueTreeProperty> property;
};

template <typename T, int A, int B>
ValueTreeProperty<T, A, B>::ValueTreeProperty (juce::ValueTree& treeToUse,
                                               const juce::Identifier& propertyToUse,
                                               const juce::var& defaultValueToUse,
                                               Constrainer constrainerToUse)
    : tree (&treeToUse), property (propertyToUse), defaultValue (defaultValueToUse),
      constrainer (std::move (constrainerToUse))
{
    tree->addListener (this);

    T initial{};
    fromVar (defaultValue, initial);
    // The cache is seeded with the default first, so updateCachedValue compares against the
    // default. A tree that already holds the default sends no change.
    cached.store (initial);
    updateCachedValue();
}

template <typename T, int A, int B>
ValueTreeProperty<T, A, B>::~ValueTreeProperty()
{
    tree->removeListener (this);
    // Clears every ValueSource's weak reference, so Values still held elsewhere read void and
    // ignore writes from then on.
    masterReference.clear();
}

template <typename T, int A, int B>
void ValueTreeProperty<T, A, B>::setValue (T v)
{
    writeToTree (constrainer ? constrainer (std::move (v)) : std::move (v));
}

// Publishes the cache into the tree and tells the value sources, without touching the cache
// itself.
template <typename T, int A, int B>
void ValueTreeProperty<T, A, B>::writeCachedValue()
{
    // Only the tree is written: storing the value back into the cache could undo a change the audio
    // thread made since it was read.
    tree->setPropertyExcludingListener (this, property, toVar (cached.load()), undoManager);
    notifyValueSources();
}

template <typename T, int A, int B>
void ValueTreeProperty<T, A, B>::writeCachedValueTo (juce::ValueTree& target) const
{
    // Writes only when the target differs. A missing property reads as the default, so if the
    // cache holds the default, a target without the property is left as it is.
    if (const auto value = cached.load(); readFrom (target) != value)
        target.setProperty (property, toVar (value), nullptr);
}

template <typename T, int A, int B>
void ValueTreeProperty<T, A, B>::writeToTree (T v)
{
    cached.store (v);
    // This listener is excluded, so valueTreePropertyChanged does not run updateCachedValue for
    // this write.
    tree->setPropertyExcludingListener (this, property, toVar (v), undoManager);
    notifyValueSources();
}

template <typename T, int A, int B>
juce::Value ValueTreeProperty<T, A, B>::getValueObject()
{
    return juce::Value (new ValueSource (*this));
}

template <typename T, int A, int B>
void ValueTreeProperty<T, A, B>::valueTreePropertyChanged (juce::ValueTree& changedTree,
                                                           const juce::Identifier& changedProperty)
{
    // Only this property of this tree counts. Other properties, and changes in child trees
    // reported to this listener, are ignored.
    if (changedTree == *tree && changedProperty == property)
        updateCachedValue();
}

template <typename T, int A, int B>
void ValueTreeProperty<T, A, B>::valueTreeRedirected (juce::ValueTree& changedTree)
{
    // A loaded state is news even where it holds the same value: the band link, for one, takes its
    // distance afresh after every load.
    if (changedTree == *tree && ! updateCachedValue())
        notifyValueSources();
}

template <typename T, int A, int B>
T ValueTreeProperty<T, A, B>::readFrom (const juce::ValueTree& source) const
{
    auto stored = source.getProperty (property);

    // A missing property stands for the default value.
    if (stored.isVoid())
        stored = defaultValue;

    T converted{};
    fromVar (stored, converted);
    return converted;
}

template <typename T, int A, int B>
bool ValueTreeProperty<T, A, B>::updateCachedValue()
{
    const auto converted = readFrom (*tree);

    // An unchanged value leaves the cache alone and sends nothing.
    if (converted == cached.load())
        return false;

    cached.store (converted);
    notifyValueSources();
    return true;
}

template <typename T, int A, int B>
void ValueTreeProperty<T, A, B>::notifyValueSources()
{
    valueSources.call ([] (ValueSource& source) { source.sendChangeMessage (false); });
}

template class ValueTreeProperty<bool, 2, 1>;
template class ValueTreeProperty<std::optional<std::uint64_t>, 1, 1>;
