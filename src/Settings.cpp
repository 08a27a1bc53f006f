#include "Settings.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const juce::String versionKey ("VESKAR-settings-version");
const juce::String showTooltipsKey ("showTooltips");
const juce::String defaultHeightKey ("defaultHeight");

// The file format this version reads and writes; a newer one is left alone.
constexpr int currentSettingsVersion = 1;

juce::String getSettingsFolderName()
{
#if JUCE_LINUX || JUCE_BSD
    // Per-user configuration on Linux belongs under $XDG_CONFIG_HOME, which defaults to ~/.config
    // and must be absolute to count.
    auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    if (! juce::File::isAbsolutePath (configHome))
        configHome = "~/.config";

    return juce::File (configHome).getChildFile ("Brelix/VESKAR").getFullPathName();
#else
    return "Brelix/VESKAR";
#endif
}

// The plug-in writes a few hundred bytes at most. A file far bigger is not its own, and JUCE's
// property set inserts every key with a linear search: reading thousands of keys costs seconds on
// the host's thread. These bounds hold for the file, for its unpacked payload and for its keys.
constexpr std::uintmax_t maxFileSize = 64 * 1024;
constexpr std::size_t maxPayloadSize = 64 * 1024;
constexpr int maxKeys = 256;

// As many links as Linux follows in one path lookup.
constexpr int maxLinksFollowed = 40;

// The first four bytes of JUCE's binary properties files: plain and zlib-compressed payload.
const auto plainMagic = static_cast<int> (juce::ByteOrder::makeInt ('P', 'R', 'O', 'P'));
const auto compressedMagic = static_cast<int> (juce::ByteOrder::makeInt ('C', 'P', 'R', 'P'));

fs::path toPath (const juce::File& file)
{
    return fs::path (file.getFullPathName().toStdString());
}

/** The file a chain of links ends at, or nothing for a loop or an unreadable link. */
std::optional<juce::File> followLinks (const juce::File& link)
{
    auto path = toPath (link);

    for (int i = 0; i < maxLinksFollowed; ++i)
    {
        std::error_code error;
        const auto status = fs::symlink_status (path, error);

        if (status.type() == fs::file_type::none)
            return std::nullopt;

        if (! fs::is_symlink (status))
        {
            // The end of the chain may not exist yet; the folders leading to it are resolved.
            const auto resolved = fs::weakly_canonical (path, error);

            if (error)
                return std::nullopt;

            return juce::File (juce::String::fromUTF8 (resolved.c_str()));
        }

        const auto target = fs::read_symlink (path, error);

        if (error)
            return std::nullopt;

        path = target.is_absolute() ? target : path.parent_path() / target;
    }

    return std::nullopt;
}

/** Points the options at target, which they name as folder, application name and suffix joined by
    a dot; false when target's name cannot be put that way. */
bool pointOptionsAt (juce::PropertiesFile::Options& options, const juce::File& target)
{
    const auto name = target.getFileName();
    const auto dot = name.lastIndexOfChar ('.');

    if (dot < 0)
        return false;

    options.folderName = target.getParentDirectory().getFullPathName();
    options.applicationName = name.substring (0, dot);
    options.filenameSuffix = name.substring (dot + 1);

    return options.applicationName == juce::File::createLegalFileName (options.applicationName) &&
           options.getDefaultFile() == target;
}

/** The whole zlib stream, checksum included and nothing after it, unpacked; nothing when it is
    damaged or unpacks to more than limit bytes. */
std::optional<juce::MemoryBlock> unpack (const void* data, std::size_t size, std::size_t limit)
{
    std::vector<Bytef> unpacked (limit + 1);
    z_stream stream {};

    if (inflateInit (&stream) != Z_OK)
        return std::nullopt;

    stream.next_in = static_cast<Bytef*> (const_cast<void*> (data));
    stream.avail_in = static_cast<uInt> (size);
    stream.next_out = unpacked.data();
    stream.avail_out = static_cast<uInt> (unpacked.size());

    const auto result = inflate (&stream, Z_FINISH);
    const auto leftOver = stream.avail_in;
    const auto unpackedSize = static_cast<std::size_t> (stream.total_out);
    inflateEnd (&stream);

    if (result != Z_STREAM_END || leftOver != 0 || unpackedSize > limit)
        return std::nullopt;

    return juce::MemoryBlock (unpacked.data(), unpackedSize);
}

/** Whether a binary payload holds exactly what its key count announces: that many keys and
    values, each a zero-terminated string, and nothing after them. */
bool isCompletePayload (const char* data, std::size_t size)
{
    if (size < sizeof (int))
        return false;

    const auto count = static_cast<int> (juce::ByteOrder::littleEndianInt (data));

    if (count < 0 || count > maxKeys)
        return false;

    const auto* position = data + sizeof (int);
    const auto* end = data + size;

    for (int i = 0; i < 2 * count; ++i)
    {
        const auto* terminator = std::find (position, end, '\0');

        if (terminator == end)
            return false;

        position = terminator + 1;
    }

    return position == end;
}

/** Whether JUCE may read the file: absent, or a regular file of bounded size whose binary payload,
    if it has one, is whole. Other formats (XML) are left to JUCE's reader, which refuses what it
    cannot parse. */
bool isSafeToRead (const juce::File& file)
{
    const auto path = toPath (file);
    std::error_code error;
    const auto status = fs::status (path, error);

    if (status.type() == fs::file_type::not_found)
        return true;

    // Anything but a regular file (a FIFO would block the reader for ever) is not read.
    if (! fs::is_regular_file (status))
        return false;

    const auto size = fs::file_size (path, error);
    juce::MemoryBlock bytes;

    if (error || size > maxFileSize || ! file.loadFileAsData (bytes) || bytes.getSize() > maxFileSize)
        return false;

    // Too short for a header: JUCE's reader refuses it.
    if (bytes.getSize() < sizeof (int))
        return true;

    const auto* data = static_cast<const char*> (bytes.getData());
    const auto magic = static_cast<int> (juce::ByteOrder::littleEndianInt (data));
    const auto* payload = data + sizeof (int);
    const auto payloadSize = bytes.getSize() - sizeof (int);

    if (magic == plainMagic)
        return isCompletePayload (payload, payloadSize);

    if (magic == compressedMagic)
    {
        const auto unpacked = unpack (payload, payloadSize, maxPayloadSize);
        return unpacked.has_value() &&
               isCompletePayload (static_cast<const char*> (unpacked->getData()), unpacked->getSize());
    }

    return true;
}

/** Points the options at the file behind a symlinked settings path, so that saving replaces that
    file and not the link; false when the settings must be neither read nor written. */
bool prepareStorage (juce::PropertiesFile::Options& options)
{
    const auto path = options.getDefaultFile();
    std::error_code error;
    const auto status = fs::symlink_status (toPath (path), error);

    if (status.type() == fs::file_type::none)
        return false;

    if (fs::is_symlink (status))
    {
        const auto target = followLinks (path);

        if (! target.has_value() || ! pointOptionsAt (options, *target))
            return false;
    }

    return isSafeToRead (options.getDefaultFile());
}
} // namespace

juce::PropertiesFile::Options Settings::getStorageOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "VESKAR";
    options.filenameSuffix = "settings";
    options.folderName = getSettingsFolderName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = true;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 0;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.processLock = nullptr;
    return options;
}

Settings::Settings()
    : showTooltipsCallback (showTooltips, [this] (const bool& show) { writeShowTooltips (show); }),
      defaultHeightCallback (defaultHeight,
                             [this] (const juce::Value& height) { writeDefaultHeight (height); })
{
    // Rewriting a file we could not read would destroy whatever the user had in it.
    auto options = getStorageOptions();

    if (! prepareStorage (options))
    {
        enabled = false;
        return;
    }

    setStorageParameters (options);
    auto* file = getUserSettings();

    // JUCE also reads XML property files; one with more keys than a binary file may hold is refused
    // as well, or the file written back from it would be refused next time.
    if (file == nullptr || ! file->isValidFile() || file->getAllProperties().size() > maxKeys)
    {
        enabled = false;
        return;
    }

    const auto version = file->getIntValue (versionKey, 0);

    if (version == 0)
        file->setValue (versionKey, currentSettingsVersion);
    else if (version > currentSettingsVersion)
        enabled = false;

    if (! enabled)
        return;

    showTooltips = file->getBoolValue (showTooltipsKey, false);

    if (const auto height = file->getIntValue (defaultHeightKey, 0); height > 0)
        defaultHeight = height;
}

Settings::~Settings() = default;

void Settings::writeShowTooltips (bool show)
{
    if (enabled)
        getUserSettings()->setValue (showTooltipsKey, show);
}

void Settings::writeDefaultHeight (const juce::Value& height)
{
    if (! enabled)
        return;

    const auto value = height.getValue();

    if (value.isInt() || value.isInt64())
        getUserSettings()->setValue (defaultHeightKey, value);
    else
        getUserSettings()->removeValue (defaultHeightKey);
}
