#include "state/Settings.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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
// An XML settings file holds a declaration, a root and an element per key; values that are XML of
// their own add a few. JUCE's parser recurses once per level of nesting, so this bounds its depth.
constexpr int maxXmlElements = 2 * maxKeys;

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

/** The options pointed at target, which they name as folder, application name and suffix joined
    by a dot; nothing when target's name cannot be put that way (no dot, nothing before its last
    dot, characters JUCE strips from names, or longer than JUCE's names). */
std::optional<juce::PropertiesFile::Options> pointOptionsAt (juce::PropertiesFile::Options options,
                                                             const juce::File& target)
{
    const auto name = target.getFileName();
    const auto dot = name.lastIndexOfChar ('.');

    if (dot <= 0)
        return std::nullopt;

    options.folderName = target.getParentDirectory().getFullPathName();
    options.applicationName = name.substring (0, dot);
    options.filenameSuffix = name.substring (dot + 1);

    if (options.applicationName != juce::File::createLegalFileName (options.applicationName) ||
        options.getDefaultFile() != target)
        return std::nullopt;

    return options;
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

/** Whether a file that JUCE would read as XML is plain: printable ASCII, tab, CR and LF only, no
    document type, whose entities JUCE expands without limit (one naming itself never ends) and
    whose named files it reads (a FIFO blocks for ever), and no more tags than a settings file holds.
    JUCE writes these files in ASCII, every other character as a numeric reference. Any other byte
    could be read one way here and another by the reader, which skips as many bytes as a UTF-8 lead
    byte announces, whatever they are, even past the end of the text. */
bool isPlainXml (const juce::MemoryBlock& bytes)
{
    const std::string_view text (static_cast<const char*> (bytes.getData()), bytes.getSize());
    const auto isPlain = [] (unsigned char c)
    { return (c >= ' ' && c <= '~') || c == '\t' || c == '\n' || c == '\r'; };

    if (! std::all_of (text.begin(), text.end(), isPlain))
        return false;

    std::string lowerCase (text);

    for (auto& c : lowerCase)
        c = static_cast<char> (std::tolower (static_cast<unsigned char> (c)));

    if (lowerCase.find ("<!doctype") != std::string::npos)
        return false;

    // Every opening but a closing tag's: the reader takes more than names after '<'.
    int elements = 0;

    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '<' && (i + 1 == text.size() || text[i + 1] != '/') && ++elements > maxXmlElements)
            return false;

    return true;
}

/** Whether JUCE may read the file: absent, or a regular file of bounded size whose binary payload,
    if it has one, is whole. Other formats are left to JUCE's XML reader, which refuses what it
    cannot parse, when they are plain. */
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

    // JUCE reads what has no binary header, short files included, as XML.
    if (bytes.getSize() >= sizeof (int))
    {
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
    }

    return isPlainXml (bytes);
}

/** Changes made while the module is loaded to files that are read but never written, by file and
    key (no value: removed), so that instances made later start from them. Instances may be made on
    any thread. */
struct SessionChanges
{
    std::mutex lock;
    std::map<juce::String, std::map<juce::String, std::optional<juce::String>>> byFile;
};

SessionChanges& getSessionChanges()
{
    static SessionChanges changes;
    return changes;
}

void rememberChange (const juce::File& file, const juce::String& key,
                     const std::optional<juce::String>& value)
{
    auto& changes = getSessionChanges();
    const std::scoped_lock lock (changes.lock);
    changes.byFile[file.getFullPathName()][key] = value;
}

void applySessionChanges (const juce::File& file, juce::PropertySet& properties)
{
    auto& changes = getSessionChanges();
    const std::scoped_lock lock (changes.lock);
    const auto found = changes.byFile.find (file.getFullPathName());

    if (found == changes.byFile.end())
        return;

    for (const auto& [key, value] : found->second)
    {
        if (value.has_value())
            properties.setValue (key, *value);
        else
            properties.removeValue (key);
    }
}

/** Points the options at the file behind a symlinked settings path, so that saving replaces that
    file and not the link; a target JUCE cannot name, or one whose folder is missing, is read through
    the link, and the options are told never to save. Returns the file the settings are read from
    (links followed), or nothing when they must be neither read nor written. */
std::optional<juce::File> prepareStorage (juce::PropertiesFile::Options& options)
{
    const auto path = options.getDefaultFile();
    std::error_code error;
    const auto status = fs::symlink_status (toPath (path), error);

    if (status.type() == fs::file_type::none)
        return std::nullopt;

    auto file = path;

    if (fs::is_symlink (status))
    {
        const auto target = followLinks (path);

        if (! target.has_value())
            return std::nullopt;

        file = *target;

        // Saving would create the folders a link points into; when they are not there (a volume not
        // mounted yet) the file is read as missing and never written.
        if (! fs::is_directory (toPath (file.getParentDirectory()), error))
            options.doNotSave = true;
        else if (const auto pointed = pointOptionsAt (options, file))
            options = *pointed;
        else
            options.doNotSave = true;
    }

    if (! isSafeToRead (options.getDefaultFile()))
        return std::nullopt;

    return file;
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
    const auto source = prepareStorage (options);

    if (! source.has_value())
    {
        enabled = false;
        return;
    }

    if (options.doNotSave)
        readOnlyFile = *source;

    setStorageParameters (options);
    auto* file = getUserSettings();
    userSettings = file;

    // JUCE also reads XML property files; one with more keys than a binary file may hold is refused
    // as well, or the file written back from it would be refused next time.
    if (file == nullptr || ! file->isValidFile() || file->getAllProperties().size() > maxKeys)
    {
        enabled = false;
        return;
    }

    // JUCE falls back to the common settings, here the same file read once: a key removed from the
    // file, or from the copy in memory, would still be found there.
    file->setFallbackPropertySet (nullptr);

    const auto version = file->getIntValue (versionKey, 0);

    if (version == 0)
        file->setValue (versionKey, currentSettingsVersion);
    else if (version > currentSettingsVersion)
        enabled = false;

    if (! enabled)
        return;

    if (readOnlyFile != juce::File())
        applySessionChanges (readOnlyFile, *file);

    // Each assignment below posts its write-back to the message thread, which may be another one:
    // what that reads is set first.
    const auto show = file->getBoolValue (showTooltipsKey, false);

    if (file->containsKey (showTooltipsKey))
        seenShowTooltips = juce::var (show).toString();

    const auto height = file->getIntValue (defaultHeightKey, 0);

    if (height > 0)
        seenDefaultHeight = juce::var (height).toString();

    showTooltips = show;

    if (height > 0)
        defaultHeight = height;
}

Settings::~Settings()
{
    // JUCE saves a file with unsaved changes when it closes it: that copy may be older than what
    // other instances wrote since. Every change is saved when it is made, or not at all.
    if (userSettings != nullptr)
        userSettings->setNeedsToBeSaved (false);
}

void Settings::writeShowTooltips (bool show)
{
    if (enabled)
        change (showTooltipsKey, juce::var (show).toString(), seenShowTooltips, juce::var (false).toString());
}

void Settings::writeDefaultHeight (const juce::Value& height)
{
    if (! enabled)
        return;

    const auto value = height.getValue();
    const auto text = value.isInt() || value.isInt64() ? std::optional (value.toString()) : std::nullopt;
    change (defaultHeightKey, text, seenDefaultHeight, std::nullopt);
}

void Settings::change (const juce::String& key, const std::optional<juce::String>& value,
                       std::optional<juce::String>& seen, const std::optional<juce::String>& absentMeans)
{
    // The value this instance holds already: the write-back after loading, or a change taken back
    // before it was delivered. Writing it would take back what other instances wrote since.
    if (value == seen)
        return;

    // A key that was absent gets the value it stood for, unless another instance wrote one since.
    const auto onlyIfAbsent = ! seen.has_value() && value == absentMeans;

    if (write (key, value, onlyIfAbsent))
        seen = value;
}

bool Settings::write (const juce::String& key, const std::optional<juce::String>& value, bool onlyIfAbsent)
{
    auto* file = getUserSettings();
    const auto readOnly = readOnlyFile != juce::File();

    // In a file that is never written an absent key stands for its default already, and the
    // session's changes may hold another instance's value for it.
    if (readOnly && onlyIfAbsent)
        return true;

    if (! readOnly && ! reload (*file))
        return false;

    const auto before = file->containsKey (key) ? std::optional (file->getValue (key)) : std::nullopt;

    if (! (onlyIfAbsent && before.has_value()))
    {
        if (value.has_value())
            file->setValue (key, *value);
        else
            file->removeValue (key);
    }

    if (readOnly)
    {
        // Kept for the session instead; an unchanged value is no change.
        if (before != value)
            rememberChange (readOnlyFile, key, value);

        return true;
    }

    // A version key that reload() put back is saved too, even when the value was there already.
    if (file->saveIfNeeded())
        return true;

    // What failed to save must not be saved later, over what other instances wrote meanwhile.
    file->setNeedsToBeSaved (false);
    return false;
}

bool Settings::reload (juce::PropertiesFile& file)
{
    // The file may have been replaced since it was loaded; one that is not read is not written, and
    // one that has become a link is not replaced by a file.
    std::error_code error;

    if (fs::is_symlink (fs::symlink_status (toPath (file.getFile()), error)) ||
        ! isSafeToRead (file.getFile()))
        return false;

    const juce::ScopedLock sl (file.getLock());

    // JUCE's reload adds to the keys in memory; PropertySet::clear() would save the empty set.
    file.getAllProperties().clear();

    if (! file.reload() || file.getAllProperties().size() > maxKeys)
        return false;

    const auto version = file.getIntValue (versionKey, 0);

    if (version > currentSettingsVersion)
    {
        // A newer version took the file over meanwhile: it stays untouched from now on.
        enabled = false;
        return false;
    }

    if (version == 0)
    {
        // The file was deleted, or emptied, since: it gets its version back with the change.
        file.getAllProperties().set (versionKey, juce::String (currentSettingsVersion));
        file.setNeedsToBeSaved (true);
    }

    return true;
}
