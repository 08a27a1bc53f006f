#pragma once

#include "values/ValueChangedCallback.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

/** The per-user settings file shared by all instances: whether tooltips are shown and the default
    editor height. Values load at construction; every later change of a value is written at once,
    into the file as it is then: the changed key alone, so what other instances wrote since stays.
    A file that is not read is never written: one from a newer version, anything but a regular file,
    a file too big to be this plug-in's or damaged, and XML with anything but printable ASCII, tab,
    CR and LF, with a document type or with more elements than a settings file holds. A symlinked
    file is written through the link, unless JUCE cannot name the file it ends at or its folder is
    missing: that file is read through the link and never written, and changes to it last while the
    plug-in stays loaded and the file stays unwritable. */
class Settings : public juce::ApplicationProperties
{
public:
    Settings();
    ~Settings();

    /** A bool. */
    juce::Value getShowTooltipsValue() const { return juce::Value (showTooltips); }
    /** An int, or void when no custom default is set. */
    juce::Value getDefaultHeightValue() const { return juce::Value (defaultHeight); }

    static juce::PropertiesFile::Options getStorageOptions();

private:
    void writeShowTooltips (bool show);
    void writeDefaultHeight (const juce::Value& height);
    /** Writes a value this instance changed. seen: what this instance last read or wrote under the
        key (none: absent); absentMeans: the value an absent key stands for. */
    void change (const juce::String& key, const std::optional<juce::String>& value,
                 std::optional<juce::String>& seen, const std::optional<juce::String>& absentMeans);
    /** Sets or, given no value, removes the key; with onlyIfAbsent, leaves a key the file holds.
        Returns false when the file could not be read again and was left alone. */
    bool write (const juce::String& key, const std::optional<juce::String>& value, bool onlyIfAbsent);
    /** Reads the file again, for a write that must keep the other keys as they are now. */
    bool reload (juce::PropertiesFile& file);

    juce::Value showTooltips;
    ValueChangedCallback<bool> showTooltipsCallback;
    juce::Value defaultHeight;
    ValueChangedCallback<juce::Value> defaultHeightCallback;
    std::optional<juce::String> seenShowTooltips, seenDefaultHeight;
    juce::PropertiesFile* userSettings = nullptr;
    bool enabled = true;
    // The file behind a link that is read but never written; none for a file that is written.
    juce::File readOnlyFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Settings)
};
