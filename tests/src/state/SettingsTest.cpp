/*
 * Tests for Settings, which keeps a tooltip flag and an optional default height in a JUCE
 * properties file under the config home. Each test gets a fresh TemporaryHome. It writes the file
 * in one of JUCE's formats or as raw bytes, builds Settings, changes its values and dispatches
 * pending messages so the change is saved. It then checks the result in one of two ways: by
 * reading the file back through a PropertiesFile that never saves, or by comparing a describe()
 * fingerprint of the path before and after to show nothing was written. FifoHangGuard and
 * runWithStack turn a blocking read or a deep recursion into a test failure rather than a hang or
 * crash. NoFileWrites makes every save fail for a while.
 */
#include "state/Settings.h"

#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace
{
/** While it lives, a reader blocked on a FIFO in the folder (or reached through a link there) for
    longer than the hang guard is given end-of-file until it lets go, and the test fails, instead of
    hanging for good. */
class FifoHangGuard
{
public:
    // The watcher thread starts in the initialiser list and runs watch() at once. It relies on
    // being the last member declared, so that path, mutex, wake and done already exist when it
    // runs.
    explicit FifoHangGuard (const juce::File& folder)
        : path (folder.getFullPathName().toStdString()), watcher ([this] { watch(); })
    {
    }

    // Sets done under the lock before notifying, so the predicate in watch() sees it. It joins
    // before reading unblocked, so that flag is no longer written by the thread when it is
    // checked.
    ~FifoHangGuard()
    {
        {
            const std::scoped_lock lock (mutex);
            done = true;
        }
        wake.notify_all();
        watcher.join();

        if (unblocked)
            ADD_FAILURE() << "reading the settings blocked";
    }

private:
    // Returns quietly if the guard is destroyed within hangGuardMs. Otherwise it marks the run as
    // blocked and, every 50 ms, opens each FIFO in the folder for writing and closes it at once. A
    // reader blocked on that FIFO then sees its writer leave and gets end-of-file. is_fifo follows
    // links, so a link to a FIFO is covered too.
    void watch()
    {
        std::unique_lock lock (mutex);
        const auto isDone = [this] { return done; };

        // wait_for with a predicate returns true only when done became true, not when the time ran
        // out.
        if (wake.wait_for (lock, std::chrono::milliseconds (test_support::hangGuardMs), isDone))
            return;

        unblocked = true;

        // Keeps unblocking until the destructor sets done, since the reader may open the FIFO
        // again after each end-of-file.
        while (! wake.wait_for (lock, std::chrono::milliseconds (50), isDone))
        {
            std::error_code error;

            // The error_code overloads keep a missing folder or a vanished entry from throwing on
            // this thread; the loop then just sees no entries.
            for (const auto& entry : std::filesystem::directory_iterator (path, error))
                if (entry.is_fifo (error))
                    if (const auto fd = ::open (entry.path().c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                        ::close (fd);
        }
    }

    // A std::string copy, so the thread uses only the standard library and no juce::File.
    const std::string path;
    std::mutex mutex;
    std::condition_variable wake;
    // Both flags are guarded by mutex. unblocked is read by the destructor only after join.
    bool done = false, unblocked = false;
    std::thread watcher;
};

/** While it lives, no file of this process can grow beyond 0 bytes: every save fails, also for root. */
class NoFileWrites
{
public:
    // The current limit and handler are saved first, so the destructor can put back exactly what
    // was there before.
    NoFileWrites()
    {
        ::getrlimit (RLIMIT_FSIZE, &previous);
        // Writing past the limit raises SIGXFSZ, which would end the process.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        // Only the soft limit drops to zero. The hard limit stays, which lets the destructor raise
        // it again without privileges.
        auto limit = previous;
        limit.rlim_cur = 0;
        EXPECT_EQ (::setrlimit (RLIMIT_FSIZE, &limit), 0);
    }

    // The limit is restored before the handler, so no write can pass a zero limit while SIGXFSZ
    // would again end the process.
    ~NoFileWrites()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    // Copying is deleted so each saved limit and handler is restored by a single destructor.
    NoFileWrites (const NoFileWrites&) = delete;
    NoFileWrites& operator= (const NoFileWrites&) = delete;

private:
    // The limit in force before construction.
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

// Half a megabyte: the smallest default stack of a thread among the hosts' systems (macOS's).
constexpr std::size_t smallStackBytes = 512 * 1024;

/** Runs the function on a thread of its own with a stack of the given size, and waits for it. */
void runWithStack (std::size_t stackBytes, const std::function<void()>& function)
{
    // An ASSERT failure here only returns from this helper. The failure is still recorded, and the
    // function is then never run.
    pthread_attr_t attributes;
    ASSERT_EQ (::pthread_attr_init (&attributes), 0);
    ASSERT_EQ (::pthread_attr_setstacksize (&attributes, stackBytes), 0);
    pthread_t thread;
    // A lambda with no captures converts to the plain function pointer pthread_create needs. It
    // casts the argument back to the std::function it was given.
    const auto run = [] (void* f) -> void*
    {
        (*static_cast<const std::function<void()>*> (f))();
        return nullptr;
    };
    // const_cast only because pthread_create takes a void pointer; run treats the object as const.
    const auto created =
        ::pthread_create (&thread, &attributes, run, const_cast<std::function<void()>*> (&function));
    ::pthread_attr_destroy (&attributes);
    ASSERT_EQ (created, 0);
    ::pthread_join (thread, nullptr);
}

class SettingsTest : public testing::Test
{
protected:
    // The options are asked for on every call, so the path follows the environment at that moment,
    // as the first test shows by changing XDG_CONFIG_HOME between calls.
    juce::File settingsFile() const { return Settings::getStorageOptions().getDefaultFile(); }

    /** Writes the given keys the way the plug-in stores its file, or in another of JUCE's formats. */
    void writeFile (
        const juce::StringPairArray& keys,
        juce::PropertiesFile::StorageFormat format = juce::PropertiesFile::storeAsCompressedBinary) const
    {
        // Starts from the plug-in's own options so the file lands on the same path, and overrides
        // only the format.
        auto options = Settings::getStorageOptions();
        options.storageFormat = format;
        juce::PropertiesFile file (options);
        for (const auto& key : keys.getAllKeys())
            file.setValue (key, keys[key]);
        // A file given no keys would have nothing to save. Every caller here passes at least one
        // key.
        ASSERT_TRUE (file.saveIfNeeded());
    }

    // doNotSave keeps this reader from writing the file back when it is destroyed, which would
    // upset the byte comparisons made by describe().
    std::unique_ptr<juce::PropertiesFile> readFile() const
    {
        auto options = Settings::getStorageOptions();
        // Each call builds a new object, so it shows the file as it is on disk at that moment.
        options.doNotSave = true;
        return std::make_unique<juce::PropertiesFile> (options);
    }

    /** Makes a Settings on a thread with a small stack, as a host's own thread may have; should
        reading block (on a FIFO), the test fails at the hang guard. */
    std::unique_ptr<Settings> makeSettingsWithoutHanging() const
    {
        // The guard covers only construction, which reads the file, and outlives the thread
        // because runWithStack joins before returning.
        const FifoHangGuard guard (settingsFile().getParentDirectory());
        std::unique_ptr<Settings> settings;
        // The Settings is built on the small stack but destroyed later on the test's own thread,
        // when the returned pointer is reset or goes out of scope.
        runWithStack (smallStackBytes, [&] { settings = std::make_unique<Settings>(); });
        return settings;
    }

    /** What a look at the path finds, without reading through anything but a regular file. */
    static std::string describe (const juce::File& file)
    {
        // symlink_status does not follow links, so a link is described by the text it holds and
        // never opened.
        const std::filesystem::path path (file.getFullPathName().toStdString());
        // A missing path gives the not_found type rather than an exception, so it is described as
        // a type number as well.
        const auto status = std::filesystem::symlink_status (path);

        if (std::filesystem::is_symlink (status))
            return "link to " + std::filesystem::read_symlink (path).string();

        // FIFOs, folders and missing paths are told apart only by the enum's number, which is
        // enough to see whether the kind changed.
        if (! std::filesystem::is_regular_file (status))
            return "type " + std::to_string (static_cast<int> (status.type()));

        // For a regular file, size plus a hash of the bytes makes two descriptions equal only when
        // the content is the same, barring a hash collision.
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        const std::string_view content (static_cast<const char*> (bytes.getData()), bytes.getSize());
        return std::to_string (bytes.getSize()) + " bytes, hash " +
               std::to_string (std::hash<std::string_view>() (content));
    }

    // Used before and after an action; equal strings mean the path was neither replaced, written
    // nor turned into another kind of entry.
    std::string describeSettingsPath() const { return describe (settingsFile()); }

    // A new temporary home for every test, so settings files never leak between tests.
    test_support::TemporaryHome home;
};

/** JUCE's binary properties payload: the key count, then each key and value as a UTF-8 string. */
juce::MemoryBlock propertiesPayload (int declaredCount, int numKeys, const juce::String& value = "1")
{
    // The count is written apart from the pairs so the two can disagree. (5, 2) writes a count of
    // 5 with two pairs, (1, 2) one pair too many, and (-1, 0) only the negative count.
    juce::MemoryOutputStream out;
    out.writeInt (declaredCount);

    for (int i = 0; i < numKeys; ++i)
    {
        // Keys run key0 to keyN-1; writeString stores each as UTF-8 followed by a zero byte.
        out.writeString ("key" + juce::String (i));
        out.writeString (value);
    }

    return out.getMemoryBlock();
}

/** A settings file in JUCE's uncompressed ("PROP") or compressed ("CPRP") binary format. */
juce::MemoryBlock propertiesFile (const juce::MemoryBlock& payload, bool compressed)
{
    juce::MemoryOutputStream out;
    // The header is the four characters packed into one int by makeInt and written with writeInt.
    out.writeInt (static_cast<int> (juce::ByteOrder::makeInt ('P', 'R', 'O', 'P')));

    if (! compressed)
    {
        out << payload;
        return out.getMemoryBlock();
    }

    // A compressed file starts with its own header in a separate stream, followed by the deflated
    // payload.
    juce::MemoryOutputStream file;
    file.writeInt (static_cast<int> (juce::ByteOrder::makeInt ('C', 'P', 'R', 'P')));
    {
        // The scope matters: the compressor flushes its last bytes into file only when it is
        // destroyed, before getMemoryBlock is called.
        juce::GZIPCompressorOutputStream zipped (file, 9);
        zipped << payload;
    }
    return file.getMemoryBlock();
}
} // namespace

TEST_F (SettingsTest, FileLivesUnderTheConfigHome)
{
    // TemporaryHome's config folder holds the file at vendor/product/product.settings.
    EXPECT_EQ (settingsFile(), home.getConfigFolder().getChildFile ("Brelix/VESKAR/VESKAR.settings"));

    ::unsetenv ("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME unset, the path falls back to .config in the home folder.
    EXPECT_EQ (settingsFile(), home.getFolder().getChildFile (".config/Brelix/VESKAR/VESKAR.settings"));

    ::setenv ("XDG_CONFIG_HOME", "relative/path", 1); // not absolute: ignored
    EXPECT_EQ (settingsFile(), home.getFolder().getChildFile (".config/Brelix/VESKAR/VESKAR.settings"));
}

TEST_F (SettingsTest, MissingFileIsCreatedWithTheVersionAndTooltipsOff)
{
    // No file exists yet in the fresh home.
    Settings settings;
    EXPECT_FALSE (static_cast<bool> (settings.getShowTooltipsValue().getValue()));
    // Void means no default height is stored.
    EXPECT_TRUE (settings.getDefaultHeightValue().getValue().isVoid());

    // Checked before any messages are dispatched: the file and its version key are written while
    // the Settings is being built.
    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_EQ (readFile()->getIntValue ("VESKAR-settings-version"), 1);

    // The tooltip key appears only after the pending messages run, and it is saved as false even
    // though nothing changed it.
    test_support::dispatchPendingMessages();
    auto file = readFile();
    ASSERT_TRUE (file->containsKey ("showTooltips"));
    EXPECT_FALSE (file->getBoolValue ("showTooltips", true));
}

TEST_F (SettingsTest, ReadsValuesIgnoringKeyCase)
{
    juce::StringPairArray keys;
    keys.set ("VESKAR-settings-version", "1");
    // The key is spelled in capitals in the file and still turns tooltips on.
    keys.set ("SHOWTOOLTIPS", "1");
    keys.set ("defaultHeight", "720");
    // Written in the default compressed binary format.
    writeFile (keys);

    Settings settings;
    EXPECT_TRUE (static_cast<bool> (settings.getShowTooltipsValue().getValue()));
    EXPECT_EQ (settings.getDefaultHeightValue().getValue(), juce::var (720));
}

TEST_F (SettingsTest, AFileJuceWroteInAnyOfItsFormatsLoadsAndKeepsItsOtherKeys)
{
    // What a key of another version may hold: text beyond ASCII, and XML, which JUCE's XML format
    // stores as elements.
    const juce::String folder (juce::CharPointer_UTF8 ("/home/j\xc3\xb6rg/M\xc3\xbcsik \xe2\x99\xab"));
    const juce::String window (juce::CharPointer_UTF8 ("<WINDOW title=\"\xc3\xa9t\xc3\xa9 &amp; co\"/>"));
    juce::StringPairArray keys;
    keys.set ("VESKAR-settings-version", "1");
    keys.set ("showTooltips", "1");
    keys.set ("defaultHeight", "720");
    keys.set ("lastFolder", folder);
    keys.set ("window", window);

    const std::pair<const char*, juce::PropertiesFile::StorageFormat> formats[] = {
        { "binary", juce::PropertiesFile::storeAsBinary },
        { "compressed binary", juce::PropertiesFile::storeAsCompressedBinary },
        { "XML", juce::PropertiesFile::storeAsXML },
    };

    for (const auto& [name, format] : formats)
    {
        // Each format runs on a file of its own, since the folder is deleted first.
        SCOPED_TRACE (name);
        settingsFile().getParentDirectory().deleteRecursively();
        writeFile (keys, format);

        Settings settings;
        EXPECT_TRUE (static_cast<bool> (settings.getShowTooltipsValue().getValue()));
        EXPECT_EQ (settings.getDefaultHeightValue().getValue(), juce::var (720));

        // Changing one key and saving must carry the other keys over as they were read, in the
        // same format.
        settings.getDefaultHeightValue() = 800;
        test_support::dispatchPendingMessages();
        const auto file = readFile();
        EXPECT_EQ (file->getIntValue ("defaultHeight"), 800);
        EXPECT_EQ (file->getValue ("lastFolder"), folder);
        // The value is parsed and its title attribute compared, so the check holds however the XML
        // text is reserialised.
        const auto xml = juce::parseXML (file->getValue ("window"));
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getStringAttribute ("title"),
                   juce::String (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9 & co")));
    }
}

TEST_F (SettingsTest, NonPositiveDefaultHeightIsIgnored)
{
    // Zero and a negative height both leave the height void, as if the key were absent.
    for (const auto* height : { "0", "-40" })
    {
        SCOPED_TRACE (height);
        juce::StringPairArray keys;
        keys.set ("VESKAR-settings-version", "1");
        keys.set ("defaultHeight", height);
        writeFile (keys);

        Settings settings;
        EXPECT_TRUE (settings.getDefaultHeightValue().getValue().isVoid());
    }
}

TEST_F (SettingsTest, ChangesAreWrittenAtOnceAndAClearedHeightIsRemoved)
{
    {
        Settings settings;
        // Both values change before a single dispatch, and both must reach the file.
        settings.getShowTooltipsValue() = true;
        settings.getDefaultHeightValue() = 840;
        test_support::dispatchPendingMessages();

        auto file = readFile();
        EXPECT_TRUE (file->getBoolValue ("showTooltips", false));
        EXPECT_EQ (file->getIntValue ("defaultHeight"), 840);

        // An empty var removes the key rather than storing an empty value.
        settings.getDefaultHeightValue() = juce::var();
        test_support::dispatchPendingMessages();
        EXPECT_FALSE (readFile()->containsKey ("defaultHeight"));
    }

    // A new instance reads the file the first one left: tooltips on, and no height since it was
    // removed.
    Settings reloaded;
    EXPECT_TRUE (static_cast<bool> (reloaded.getShowTooltipsValue().getValue()));
    EXPECT_TRUE (reloaded.getDefaultHeightValue().getValue().isVoid());
}

TEST_F (SettingsTest, AChangeKeepsWhatOtherInstancesWroteSince)
{
    // Instances a and b both read the file before either changes it, as in a host with several
    // editors open; an instance made afterwards must see both changes.
    struct Instances
    {
        // Both members are built one after the other, so each reads the file before either makes a
        // change.
        Settings a, b;
    };
    // Each helper dispatches at once, so every change is saved before the next one is made.
    const auto tooltips = [] (Settings& s, bool on)
    {
        s.getShowTooltipsValue() = on;
        test_support::dispatchPendingMessages();
    };
    const auto height = [] (Settings& s, const juce::var& h)
    {
        s.getDefaultHeightValue() = h;
        test_support::dispatchPendingMessages();
    };

    struct Case
    {
        const char* name;
        // nullopt leaves the key out of the file. When both keys are nullopt no file is written at
        // all.
        std::optional<bool> tooltipsInFile;
        std::optional<int> heightInFile;
        std::function<void (Instances&)> changes;
        bool tooltipsAfter;
        // A void var means the later instance must see no default height.
        juce::var heightAfter;
    };
    // Take the third case. The file holds tooltips 0 and height 720. a clears the height, then b
    // turns tooltips on. The later instance must see tooltips on and no height, so b's save must
    // not bring back the 720 it read.
    const Case cases[] = {
        { "tooltips on in a, a default size in b", false, std::nullopt,
          [&] (Instances& i)
          {
              tooltips (i.a, true);
              height (i.b, 700);
          },
          true, 700 },
        { "a default size in a, tooltips on in b", false, std::nullopt,
          [&] (Instances& i)
          {
              height (i.a, 700);
              tooltips (i.b, true);
          },
          true, 700 },
        { "the default size cleared in a, tooltips on in b", false, 720,
          [&] (Instances& i)
          {
              height (i.a, juce::var());
              tooltips (i.b, true);
          },
          true, juce::var() },
        { "tooltips off in a, the default size cleared in b", true, 720,
          [&] (Instances& i)
          {
              tooltips (i.a, false);
              height (i.b, juce::var());
          },
          false, juce::var() },
        { "the same key in both: the later change holds", false, std::nullopt,
          [&] (Instances& i)
          {
              height (i.a, 700);
              height (i.b, 650);
          },
          false, 650 },
        // b's reading of the file is written back after loading; it must not take back a's change.
        { "tooltips on in a before b's first messages, in a new file", std::nullopt, std::nullopt,
          [&] (Instances& i) { tooltips (i.a, true); }, true, juce::var() },
        { "the default size cleared in a before b's first messages", true, 720,
          [&] (Instances& i) { height (i.a, juce::var()); }, true, juce::var() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Every case starts with the folder gone, so no file from the last case remains.
        settingsFile().getParentDirectory().deleteRecursively();

        if (c.tooltipsInFile.has_value() || c.heightInFile.has_value())
        {
            juce::StringPairArray keys;
            keys.set ("VESKAR-settings-version", "1");
            if (c.tooltipsInFile.has_value())
                keys.set ("showTooltips", *c.tooltipsInFile ? "1" : "0");
            if (c.heightInFile.has_value())
                keys.set ("defaultHeight", juce::String (*c.heightInFile));
            writeFile (keys);
        }

        {
            // The instances are destroyed at the end of this block, so whatever they save on
            // closing is on disk before later reads it.
            Instances instances;
            c.changes (instances);
        }

        Settings later;
        EXPECT_EQ (static_cast<bool> (later.getShowTooltipsValue().getValue()), c.tooltipsAfter);
        EXPECT_EQ (later.getDefaultHeightValue().getValue(), c.heightAfter);
        // Merging changes must keep the version key at 1.
        EXPECT_EQ (readFile()->getIntValue ("VESKAR-settings-version"), 1);
    }
}

TEST_F (SettingsTest, AFileDeletedWhileRunningIsWrittenAnewWithItsVersion)
{
    Settings settings;
    // The pending messages run first, so the messages from loading are done before the file
    // disappears.
    test_support::dispatchPendingMessages();
    ASSERT_TRUE (settingsFile().deleteFile());

    // This change must create the file again.
    settings.getDefaultHeightValue() = 700;
    test_support::dispatchPendingMessages();

    auto file = readFile();
    EXPECT_EQ (file->getIntValue ("VESKAR-settings-version"), 1);
    EXPECT_EQ (file->getIntValue ("defaultHeight"), 700);
    // The instance still holds tooltips off, yet only the changed key and the version are written.
    EXPECT_FALSE (file->containsKey ("showTooltips")) << "only the changed key is written";
}

TEST_F (SettingsTest, AFileReplacedWhileRunningByOneItCannotOwnIsLeftAlone)
{
    juce::StringPairArray newerVersion;
    newerVersion.set ("VESKAR-settings-version", "2");
    newerVersion.set ("defaultHeight", "900");
    // Kept as a std::string for the POSIX and std::filesystem calls below.
    const auto path = settingsFile().getFullPathName().toStdString();

    struct Case
    {
        const char* name;
        std::function<void()> replace;
    };
    const Case cases[] = {
        { "newer version", [&] { writeFile (newerVersion); } },
        { "malformed", [&] { settingsFile().replaceWithText ("this is not a settings file"); } },
        { "FIFO",
          [&]
          {
              settingsFile().deleteFile();
              ASSERT_EQ (::mkfifo (path.c_str(), 0600), 0);
          } },
        // A dotfile manager adopted it: saving would replace the link with a file.
        { "a link to the file moved elsewhere",
          [&]
          {
              ASSERT_TRUE (settingsFile().moveFileTo (settingsFile().getSiblingFile ("adopted")));
              // The link text is relative, so it names the moved file in the same folder.
              std::filesystem::create_symlink ("adopted", path);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().getParentDirectory().deleteRecursively();
        // Built on a fresh folder, so it starts from a new file of its own before the replacement
        // happens.
        auto settings = makeSettingsWithoutHanging();
        test_support::dispatchPendingMessages();

        c.replace();
        // Both fingerprints are taken after the replacement, so the check below covers only what
        // the running instance does.
        const auto before = describeSettingsPath();
        // Outside the link case there is no adopted file, and its description is the not_found
        // type.
        const auto adoptedBefore = describe (settingsFile().getSiblingFile ("adopted"));

        {
            // A save could try to read the FIFO back before writing, so the changes run under a
            // guard of their own.
            const FifoHangGuard guard (settingsFile().getParentDirectory());
            settings->getShowTooltipsValue() = true;
            test_support::dispatchPendingMessages();
            settings->getDefaultHeightValue() = 700;
            test_support::dispatchPendingMessages();
        }

        EXPECT_EQ (before, describeSettingsPath());
        // Destroying the instance must not save either, which the next check shows.
        settings.reset();
        EXPECT_EQ (before, describeSettingsPath()) << "closing saved it";
        EXPECT_EQ (adoptedBefore, describe (settingsFile().getSiblingFile ("adopted")));
    }
}

TEST_F (SettingsTest, WhatFailedToSaveIsNotSavedLaterOverOtherInstancesChanges)
{
    struct Case
    {
        const char* name;
        juce::StringPairArray file;
        std::function<std::unique_ptr<Settings>()> failToSave;
    };
    juce::StringPairArray current, noVersion;
    current.set ("VESKAR-settings-version", "1");
    current.set ("showTooltips", "0");
    noVersion.set ("showTooltips", "0");

    const Case cases[] = {
        { "a change", current,
          []
          {
              // Built and its messages dispatched while writes still work, so only the later
              // change fails to save.
              auto settings = std::make_unique<Settings>();
              test_support::dispatchPendingMessages();
              // Lives until the lambda returns, past the dispatch that tries to save the height.
              const NoFileWrites noWrites;
              settings->getDefaultHeightValue() = 700;
              test_support::dispatchPendingMessages();
              return settings;
          } },
        { "the version written when it was made", noVersion,
          []
          {
              // The file has no version, so the constructor would write one, and that write is the
              // one that fails here.
              const NoFileWrites noWrites;
              return std::make_unique<Settings>();
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().getParentDirectory().deleteRecursively();
        writeFile (c.file);
        // The instance returned still holds whatever it failed to save.
        auto failed = c.failToSave();

        {
            // Another instance turns tooltips on and saves after the failure.
            Settings other;
            other.getShowTooltipsValue() = true;
            test_support::dispatchPendingMessages();
        }

        const auto before = describeSettingsPath();
        // Destroying the failed instance must not write its older copy over the other instance's
        // change.
        failed.reset();
        EXPECT_EQ (before, describeSettingsPath()) << "closing saved an older copy";
        // The other instance's change is still in the file.
        EXPECT_TRUE (readFile()->getBoolValue ("showTooltips", false));
    }
}

TEST_F (SettingsTest, FilesItCannotOwnAreNeverWritten)
{
    juce::StringPairArray newerVersion;
    newerVersion.set ("VESKAR-settings-version", "2");
    newerVersion.set ("showTooltips", "1");
    newerVersion.set ("defaultHeight", "900");

    struct Case
    {
        const char* name;
        std::function<void()> makeFile;
    };
    // A lambda, so the path is read again after each case's folder is set up.
    const auto path = [this] { return settingsFile().getFullPathName().toStdString(); };
    const auto writeBytes = [this] (const juce::MemoryBlock& bytes)
    { settingsFile().replaceWithData (bytes.getData(), bytes.getSize()); };
    // Builds the block from the std::string's own bytes, so malformed sequences reach the file
    // exactly as written.
    const auto writeText = [&] (const std::string& bytes) { writeBytes ({ bytes.data(), bytes.size() }); };
    // Malformed UTF-8 that JUCE's reader takes for a space and a '<': it decodes E0 A0 as a space,
    // then skips the three bytes E0 announces, C1 included, and reads BC alone as '<'.
    const std::string hiddenOpening = "\xe0\xa0\xc1\xbc";
    const auto dtdBehindHiddenOpening = hiddenOpening +
                                        "!DOCTYPE PROPERTIES SYSTEM \"veskar.dtd\"><PROPERTIES>"
                                        "<VALUE name=\"showTooltips\" val=\"&on;\"/></PROPERTIES>";
    // A valid compressed file with two keys, copied for the damaged-payload cases.
    const auto good = propertiesFile (propertiesPayload (2, 2), true);
    // A count of 3 over two pairs that turn tooltips on: a reader that ignored the count would
    // show tooltips on.
    const auto tooltipsOnCountTooHigh = []
    {
        juce::MemoryOutputStream payload;
        payload.writeInt (3);
        for (const auto* text : { "VESKAR-settings-version", "1", "showTooltips", "1" })
            payload.writeString (text);
        return propertiesFile (payload.getMemoryBlock(), false);
    }();

    const Case cases[] = {
        { "newer version", [&] { writeFile (newerVersion); } },
        { "malformed", [&] { settingsFile().replaceWithText ("this is not a settings file"); } },
        { "truncated", [&] { settingsFile().replaceWithData ("\x01\x02", 2); } },
        // Not a regular file: reading a FIFO blocks until someone writes.
        { "FIFO", [&] { ASSERT_EQ (::mkfifo (path().c_str(), 0600), 0); } },
        { "folder", [&] { settingsFile().createDirectory(); } },
        { "link to a FIFO",
          [&]
          {
              ASSERT_EQ (::mkfifo ((path() + ".fifo").c_str(), 0600), 0);
              // The link text is relative, so it names the FIFO in the same folder.
              std::filesystem::create_symlink ("VESKAR.settings.fifo", path());
          } },
        { "link loop", [&] { std::filesystem::create_symlink ("VESKAR.settings", path()); } },
        // Bigger than anything the plug-in writes; JUCE would insert every key in linear time.
        { "70 KB of keys", [&] { writeBytes (propertiesFile (propertiesPayload (7500, 7500), false)); } },
        { "2000 keys compressed into a small file",
          [&] { writeBytes (propertiesFile (propertiesPayload (2000, 2000), true)); } },
        { "a small file that unpacks to a megabyte",
          [&]
          {
              // 1 << 20 is 1,048,576 copies of one letter, which compress into a small file.
              writeBytes (propertiesFile (
                  propertiesPayload (1, 1, juce::String::repeatedString ("a", 1 << 20)), true));
          } },
        { "XML with 300 keys",
          [&]
          {
              // Each VALUE element is one key; 300 of them.
              juce::String xml ("<?xml version=\"1.0\"?><PROPERTIES>");
              for (int i = 0; i < 300; ++i)
                  xml << "<VALUE name=\"key" << i << "\" val=\"1\"/>";
              settingsFile().replaceWithText (xml + "</PROPERTIES>");
          } },
        // JUCE's XML reader expands a document type's entities without limit and reads the files
        // it names.
        { "XML whose entity names itself",
          [&]
          {
              settingsFile().replaceWithText ("<!DOCTYPE PROPERTIES [<!ENTITY a \"&xa;\">]><PROPERTIES>"
                                              "<VALUE name=\"showTooltips\" val=\"&a;\"/></PROPERTIES>");
          } },
        { "XML whose entity comes from another file",
          [&]
          {
              settingsFile().getSiblingFile ("veskar.dtd").replaceWithText ("<!ENTITY on \"1\">");
              settingsFile().replaceWithText ("<!DOCTYPE PROPERTIES SYSTEM \"veskar.dtd\"><PROPERTIES>"
                                              "<VALUE name=\"showTooltips\" val=\"&on;\"/></PROPERTIES>");
          } },
        // Read as UTF-8 unchecked, C0 BC is '<'; the last byte is no UTF-8.
        { "XML whose document type begins with an overlong '<'",
          [&]
          {
              settingsFile().getSiblingFile ("veskar.dtd").replaceWithText ("<!ENTITY on \"1\">");
              writeText ("\xc0\xbc!DOCTYPE PROPERTIES SYSTEM \"veskar.dtd\"><PROPERTIES>"
                         "<VALUE name=\"showTooltips\" val=\"&on;\"/></PROPERTIES>\xff");
          } },
        // The reader recurses once per level, and takes more than names for tags.
        { "XML nested 9000 levels deep",
          [&]
          {
              // Each level is opened with a tag and closed with a bare </>, repeated 9000 times.
              settingsFile().replaceWithText ("<PROPERTIES>" + juce::String::repeatedString ("<a>", 9000) +
                                              juce::String::repeatedString ("</>", 9000) + "</PROPERTIES>");
          } },
        { "XML nested 9000 levels of tags named with digits",
          [&]
          {
              settingsFile().replaceWithText ("<PROPERTIES>" + juce::String::repeatedString ("<1>", 9000) +
                                              juce::String::repeatedString ("</>", 9000) + "</PROPERTIES>");
          } },
        { "XML whose document type hides behind malformed UTF-8",
          [&]
          {
              settingsFile().getSiblingFile ("veskar.dtd").replaceWithText ("<!ENTITY on \"1\">");
              // The DTD file exists beside it and defines the entity used in the value.
              writeText (dtdBehindHiddenOpening);
          } },
        { "XML whose document type hides behind malformed UTF-8 and names a FIFO",
          [&]
          {
              const auto fifo = settingsFile().getSiblingFile ("veskar.dtd").getFullPathName();
              // A FIFO stands where the DTD file would be, so reading it would block.
              ASSERT_EQ (::mkfifo (fifo.toRawUTF8(), 0600), 0);
              writeText (dtdBehindHiddenOpening);
          } },
        { "XML nested 10000 levels behind malformed UTF-8",
          [&]
          {
              std::string xml = "<PROPERTIES>";
              // Each level repeats the hidden opening followed by a>, 10000 times, with no closing
              // tags.
              for (int i = 0; i < 10000; ++i)
                  xml += hiddenOpening + "a>";
              writeText (xml);
          } },
        // A lead byte makes the reader skip as many bytes as it announces: at the end of the text,
        // past it, and a quoted value left open there reads beyond the buffer. The reader would take
        // this file, so it must be refused unread.
        { "XML that turns tooltips on and ends in a lone UTF-8 lead byte",
          [&] { writeText ("<PROPERTIES><VALUE name=\"showTooltips\" val=\"1\"/></PROPERTIES>\xe1"); } },
        // The right header over a damaged payload: JUCE reports these as read.
        { "compressed payload cut short",
          [&] {
              // Keeps the right header and drops the last six bytes.
              writeBytes ({ good.getData(), good.getSize() - 6 });
          } },
        { "compressed payload with a flipped byte",
          [&]
          {
              auto damaged = good;
              // The byte eight from the end is XORed with 0x5a, leaving the header and the length
              // intact.
              static_cast<char*> (damaged.getData())[damaged.getSize() - 8] ^= 0x5a;
              writeBytes (damaged);
          } },
        { "fewer keys than its count",
          [&] { writeBytes (propertiesFile (propertiesPayload (5, 2), false)); } },
        { "bytes after the last key",
          [&] { writeBytes (propertiesFile (propertiesPayload (1, 2), false)); } },
        { "negative count", [&] { writeBytes (propertiesFile (propertiesPayload (-1, 0), false)); } },
        // Links to files JUCE cannot name are only read, but they are checked as any other.
        { "link to a FIFO named veskarrc",
          [&]
          {
              const auto fifo = settingsFile().getSiblingFile ("veskarrc").getFullPathName();
              ASSERT_EQ (::mkfifo (fifo.toRawUTF8(), 0600), 0);
              // Relative link text, so the FIFO named veskarrc is found in the same folder.
              std::filesystem::create_symlink ("veskarrc", path());
          } },
        { "link to a .veskarrc that turns tooltips on but has fewer keys than its count",
          [&]
          {
              settingsFile()
                  .getSiblingFile (".veskarrc")
                  .replaceWithData (tooltipsOnCountTooHigh.getData(), tooltipsOnCountTooHigh.getSize());
              // A relative link to the dotfile holding the payload whose count is one too high.
              std::filesystem::create_symlink (".veskarrc", path());
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settingsFile().getParentDirectory().deleteRecursively();
        // The folder is made again because the cases create entries directly inside it, and mkfifo
        // does not create folders.
        settingsFile().getParentDirectory().createDirectory();
        // ASSERT failures inside the case lambda only leave the lambda; the case then runs on
        // whatever was made.
        c.makeFile();
        const auto before = describeSettingsPath();

        {
            auto settings = makeSettingsWithoutHanging();
            // Whatever the file held, a refused file leaves both values at their defaults.
            EXPECT_FALSE (static_cast<bool> (settings->getShowTooltipsValue().getValue()));
            EXPECT_TRUE (settings->getDefaultHeightValue().getValue().isVoid());

            // Both changes are made and dispatched so that any save would happen before the check.
            settings->getShowTooltipsValue() = true;
            settings->getDefaultHeightValue() = 500;
            test_support::dispatchPendingMessages();
        }

        // The path is just as the case left it, both after the changes and after the instance is
        // destroyed.
        EXPECT_EQ (before, describeSettingsPath());
    }
}

TEST_F (SettingsTest, ASymlinkedFileIsReadAndWrittenThroughToItsTarget)
{
    // Dotfile managers link the settings path to a file elsewhere, possibly through several links.
    const auto dotfiles = home.getFolder().getChildFile ("dotfiles");
    // The target lies outside the config folder, as a dotfile manager keeps it.
    const auto target = dotfiles.getChildFile ("veskar.settings");
    // The settings path itself becomes the link.
    const std::filesystem::path link (settingsFile().getFullPathName().toStdString());

    struct Case
    {
        const char* name;
        bool targetExists;
        std::function<void()> makeLink;
    };
    const Case cases[] = {
        { "absolute link", true,
          [&] { std::filesystem::create_symlink (target.getFullPathName().toStdString(), link); } },
        { "relative link", true,
          [&] { std::filesystem::create_symlink ("../../../dotfiles/veskar.settings", link); } },
        { "link to a link", true,
          [&]
          {
              // middle holds a relative link to the target, and the settings path holds an
              // absolute link to middle.
              const auto middle = dotfiles.getChildFile ("middle").getFullPathName().toStdString();
              std::filesystem::create_symlink ("veskar.settings", middle);
              std::filesystem::create_symlink (middle, link);
          } },
        { "link to a file not made yet", false,
          [&] { std::filesystem::create_symlink (target.getFullPathName().toStdString(), link); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        dotfiles.deleteRecursively();
        settingsFile().getParentDirectory().deleteRecursively();
        ASSERT_TRUE (dotfiles.createDirectory());
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());

        juce::StringPairArray keys;
        keys.set ("VESKAR-settings-version", "1");
        keys.set ("showTooltips", "1");
        writeFile (keys);
        // Either the file just written becomes the target, or it is deleted so the link names a
        // file that does not exist yet.
        ASSERT_TRUE (c.targetExists ? settingsFile().moveFileTo (target) : settingsFile().deleteFile());
        c.makeLink();

        {
            Settings settings;
            // Tooltips read as on only when the target held the written file.
            EXPECT_EQ (static_cast<bool> (settings.getShowTooltipsValue().getValue()), c.targetExists);
            settings.getDefaultHeightValue() = 720;
            test_support::dispatchPendingMessages();
        }

        // Saving must not turn the link into a regular file.
        EXPECT_TRUE (std::filesystem::is_symlink (link)) << "the link stays";
        auto options = Settings::getStorageOptions();
        options.doNotSave = true;
        const juce::PropertiesFile written (target, options);
        EXPECT_EQ (written.getIntValue ("defaultHeight"), 720) << "the target holds the change";
        // The default of true makes a missing key fail the check, so a target made anew must store
        // tooltips as false.
        EXPECT_EQ (written.getBoolValue ("showTooltips", true), c.targetExists);
    }
}

TEST_F (SettingsTest, ALinkToAFileJuceCannotNameIsReadButNeverWritten)
{
    // JUCE names a settings file as folder, name and suffix; these targets cannot be put that way.
    struct Case
    {
        // The target's file name: one without a suffix, one starting with a dot, one with a
        // character such as @ or :, and one 149 characters long.
        juce::String name;
        bool targetExists;
    };
    const Case cases[] = {
        { "veskarrc", true },
        { ".veskarrc", true },
        { "veskar@laptop.settings", true },
        { "veskar:studio.settings", true },
        { juce::String::repeatedString ("v", 140) + ".settings", true },
        { ".veskarrc", false },
    };
    const std::filesystem::path link (settingsFile().getFullPathName().toStdString());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name + (c.targetExists ? "" : " (not made yet)"));
        // Changes are kept for the file for as long as the module is loaded: every case gets its own.
        const auto dotfiles = home.getFolder().getChildFile ("dotfiles-" + juce::Uuid().toString());
        const auto target = dotfiles.getChildFile (c.name);
        settingsFile().getParentDirectory().deleteRecursively();
        ASSERT_TRUE (dotfiles.createDirectory());
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());

        if (c.targetExists)
        {
            juce::StringPairArray keys;
            keys.set ("VESKAR-settings-version", "1");
            keys.set ("showTooltips", "1");
            keys.set ("defaultHeight", "720");
            writeFile (keys);
            // The file written at the settings path is moved to the target before the link takes
            // its place.
            ASSERT_TRUE (settingsFile().moveFileTo (target));
        }

        // An absolute link to the target.
        std::filesystem::create_symlink (target.getFullPathName().toStdString(), link);
        const auto linkBefore = describeSettingsPath();
        // When the target is missing, its description is the not_found type, and it must stay that
        // way.
        const auto targetBefore = describe (target);

        {
            Settings settings;
            EXPECT_EQ (static_cast<bool> (settings.getShowTooltipsValue().getValue()), c.targetExists);
            EXPECT_EQ (settings.getDefaultHeightValue().getValue(),
                       c.targetExists ? juce::var (720) : juce::var());

            // Both values are flipped against what the target holds, so a later instance showing
            // them proves they were kept in the process.
            settings.getShowTooltipsValue() = ! c.targetExists;
            settings.getDefaultHeightValue() = c.targetExists ? juce::var() : juce::var (840);
            test_support::dispatchPendingMessages();
        }

        EXPECT_EQ (linkBefore, describeSettingsPath());
        EXPECT_EQ (targetBefore, describe (target));
        // Counts what the folder holds afterwards: only the target if it existed, else nothing at
        // all.
        const std::filesystem::directory_iterator entries (dotfiles.getFullPathName().toStdString());
        EXPECT_EQ (std::distance (begin (entries), end (entries)), c.targetExists ? 1 : 0)
            << "nothing is written beside the file";

        // An instance made later starts from the changes, not from the file.
        Settings later;
        EXPECT_EQ (static_cast<bool> (later.getShowTooltipsValue().getValue()), ! c.targetExists);
        EXPECT_EQ (later.getDefaultHeightValue().getValue(), c.targetExists ? juce::var() : juce::var (840));
    }
}

TEST_F (SettingsTest, ALinkIntoAMissingFolderCreatesNothingUntilTheFolderIsThere)
{
    // The link points onto a volume that is not mounted yet: the mount point is there, the folders
    // on the volume are not.
    const auto volume = home.getFolder().getChildFile ("volume");
    // Two levels of folders below the mount point are missing.
    const auto target = volume.getChildFile ("nothere/sub/x.settings");
    ASSERT_TRUE (volume.createDirectory());
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    // An absolute link from the settings path to the missing target.
    std::filesystem::create_symlink (target.getFullPathName().toStdString(),
                                     settingsFile().getFullPathName().toStdString());
    const auto linkBefore = describeSettingsPath();

    {
        Settings settings;
        EXPECT_FALSE (static_cast<bool> (settings.getShowTooltipsValue().getValue()));
        EXPECT_TRUE (settings.getDefaultHeightValue().getValue().isVoid());

        settings.getShowTooltipsValue() = true;
        settings.getDefaultHeightValue() = 840;
        // These changes cannot be saved, since the target's folder does not exist.
        test_support::dispatchPendingMessages();
    }

    // No folder on the path to the target is created.
    EXPECT_FALSE (volume.getChildFile ("nothere").exists());
    EXPECT_EQ (linkBefore, describeSettingsPath());

    {
        // Kept in the process for the instances made while the folder is missing.
        Settings later;
        // A new instance starts from the changes kept in the process.
        EXPECT_TRUE (static_cast<bool> (later.getShowTooltipsValue().getValue()));
        EXPECT_EQ (later.getDefaultHeightValue().getValue(), juce::var (840));
        test_support::dispatchPendingMessages();
        // Dispatching its messages still creates nothing.
        EXPECT_FALSE (volume.getChildFile ("nothere").exists());
    }

    // Once mounted, the file on the volume is read, and written like any linked file.
    ASSERT_TRUE (target.getParentDirectory().createDirectory());
    {
        // Written straight to the target with the plug-in's own options, holding the version and a
        // height of 720.
        juce::PropertiesFile onVolume (target, Settings::getStorageOptions());
        onVolume.setValue ("VESKAR-settings-version", 1);
        onVolume.setValue ("defaultHeight", 720);
        ASSERT_TRUE (onVolume.saveIfNeeded());
    }

    Settings mounted;
    // Once the file can be read, its values win over those kept in the process: tooltips off and a
    // height of 720.
    EXPECT_FALSE (static_cast<bool> (mounted.getShowTooltipsValue().getValue()));
    EXPECT_EQ (mounted.getDefaultHeightValue().getValue(), juce::var (720));
    // This change is saved through the link to the target.
    mounted.getDefaultHeightValue() = 600;
    test_support::dispatchPendingMessages();
    auto options = Settings::getStorageOptions();
    options.doNotSave = true;
    EXPECT_EQ (juce::PropertiesFile (target, options).getIntValue ("defaultHeight"), 600);
    // The link itself is still unchanged.
    EXPECT_EQ (linkBefore, describeSettingsPath());
}
