#include "editor/panels/AboutPanel.h"

#include "editor/panels/StartedPrograms.h"
#include "support/ComponentPixels.h"
#include "support/EditorLookAndFeelFixture.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace
{
using AboutPanelTest = test_support::EditorLookAndFeelFixture;

/** Records what the panel asks to open instead of opening it. */
struct RecordingLaunchers
{
    RecordingLaunchers()
    {
        AboutPanel::getLaunchers() = { [this] (const juce::File& f, std::function<void()> onFailure)
                                       {
                                           document = f;
                                           reportFailure = std::move (onFailure);
                                       },
                                       [this] (const juce::URL& u) { webPage = u; } };
    }

    ~RecordingLaunchers() { AboutPanel::getLaunchers() = saved; }

    AboutPanel::Launchers saved = AboutPanel::getLaunchers();
    std::optional<juce::File> document;
    std::function<void()> reportFailure;
    std::optional<juce::URL> webPage;
};

/** What the panel says about the manual: its problem and the path it shows, when it shows them. */
struct ManualProblem
{
    juce::Label* text = nullptr;
    juce::TextEditor* path = nullptr;
};

ManualProblem shownManualProblem (AboutPanel& panel)
{
    ManualProblem shown;

    for (auto* child : panel.getChildren())
    {
        if (! child->isVisible())
            continue;

        if (auto* label = dynamic_cast<juce::Label*> (child);
            label != nullptr && label->getText().contains ("guide"))
            shown.text = label;
        else if (auto* path = dynamic_cast<juce::TextEditor*> (child))
            shown.path = path;
    }

    return shown;
}

/** The children of this process not yet collected, running or ended (zombies): their /proc stat
    lines by process id. */
std::map<pid_t, std::string> uncollectedChildren()
{
    std::map<pid_t, std::string> children;

    for (const auto& entry : std::filesystem::directory_iterator ("/proc"))
    {
        std::ifstream stat (entry.path() / "stat");
        std::string line;

        if (! std::getline (stat, line))
            continue;

        // "pid (name) state parent ...": the name may hold spaces and parentheses.
        std::istringstream fields (line.substr (line.rfind (')') + 1));
        char state = 0;
        pid_t parent = 0;

        if (fields >> state >> parent && parent == ::getpid())
            children[std::stoi (line)] = line;
    }

    return children;
}

bool hasEnded (const std::string& statLine)
{
    std::istringstream fields (statLine.substr (statLine.rfind (')') + 1));
    char state = 0;
    return fields >> state && state == 'Z';
}

/** Delivers messages until every child not among those from before is collected, or until the
    collector has left one behind: a child that had ended before one of its looks, or while it no
    longer looked. A regression shows within a look of the last child's end, not at the hang guard.
    Returns the children left. */
std::map<pid_t, std::string> newChildrenLeftUncollected (const std::map<pid_t, std::string>& before)
{
    const auto& collector = *StartedPrograms::getInstance();
    // The looks made by the time each child was first seen ended.
    std::map<pid_t, int> looksWhenSeenEnded;
    std::map<pid_t, std::string> left;

    test_support::dispatchMessagesUntil (
        [&]
        {
            left.clear();
            auto leftBehind = false;

            for (const auto& [pid, stat] : uncollectedChildren())
            {
                if (before.contains (pid))
                    continue;

                left.emplace (pid, stat);

                if (hasEnded (stat))
                {
                    const auto seen =
                        looksWhenSeenEnded.try_emplace (pid, collector.getNumLooks()).first->second;
                    leftBehind = leftBehind || collector.getNumLooks() > seen || ! collector.isLooking();
                }
            }

            return left.empty() || leftBehind;
        });

    return left;
}

/** For its lifetime, PATH holds nothing but an xdg-open script with the given body for the given
    interpreter, or no program at all; the script runs with HOME at a fresh folder. */
struct FakeOpener
{
    explicit FakeOpener (const std::optional<juce::String>& body, const juce::String& interpreter = "/bin/sh")
    {
        const auto folder = home.getFolder().getChildFile ("bin");
        folder.createDirectory();

        if (body.has_value())
        {
            const auto script = folder.getChildFile ("xdg-open");
            script.replaceWithText ("#!" + interpreter + "\n" + *body + "\n", false, false, "\n");
            script.setExecutePermission (true);
        }

        ::setenv ("PATH", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~FakeOpener() { ::setenv ("PATH", previousPath.toRawUTF8(), 1); }

    const juce::String previousPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    const test_support::TemporaryHome home;
};

/** For its lifetime, this process is as a host may be when it opens the guide: a descriptor open
    without close-on-exec, standard input from a file, SIGPIPE ignored and SIGCHLD blocked in the
    calling thread. */
struct HostLeftovers
{
    explicit HostLeftovers (const juce::File& file)
        : descriptor (::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT, 0600))
    {
        ::dup2 (descriptor, STDIN_FILENO);

        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction (SIGPIPE, &ignore, &savedPipeAction);

        sigset_t blocked;
        sigemptyset (&blocked);
        sigaddset (&blocked, SIGCHLD);
        ::pthread_sigmask (SIG_BLOCK, &blocked, &savedMask);
    }

    ~HostLeftovers()
    {
        ::pthread_sigmask (SIG_SETMASK, &savedMask, nullptr);
        ::sigaction (SIGPIPE, &savedPipeAction, nullptr);

        if (savedInput >= 0)
        {
            ::dup2 (savedInput, STDIN_FILENO);
            ::close (savedInput);
        }
        else
        {
            ::close (STDIN_FILENO);
        }

        ::close (descriptor);
    }

    HostLeftovers (const HostLeftovers&) = delete;
    HostLeftovers& operator= (const HostLeftovers&) = delete;

    // Taken before the file replaces it.
    const int savedInput = ::dup (STDIN_FILENO);
    const int descriptor;
    struct sigaction savedPipeAction = {};
    sigset_t savedMask = {};
};

std::vector<PanelBase::PanelButton*> buttonsOf (AboutPanel& panel)
{
    std::vector<PanelBase::PanelButton*> buttons;

    for (auto* child : panel.getChildren())
        if (auto* button = dynamic_cast<PanelBase::PanelButton*> (child);
            button != nullptr && button->isVisible())
            buttons.push_back (button);

    return buttons;
}

PanelBase::PanelButton& buttonWithText (AboutPanel& panel, const juce::String& text)
{
    for (auto* button : buttonsOf (panel))
        if (button->getButtonText() == text)
            return *button;

    throw std::runtime_error ("no such button");
}

// The only test that puts a manual where the panel looks: tests run in parallel processes.
TEST_F (AboutPanelTest, ButtonsHandTheManualAndTheWebPageToTheLaunchersOrSayWhereTheManualIs)
{
    RecordingLaunchers launchers;
    // As the editor shows it: no detail, at the size it gives its panels.
    AboutPanel panel ({ "version", "" });
    panel.setBounds (0, 0, 570, 540);
    auto& guide = buttonWithText (panel, "Open User Guide");
    auto& web = buttonWithText (panel, "Visit Brelix online");

    web.triggerClick();
    test_support::dispatchPendingMessages();
    ASSERT_TRUE (launchers.webPage.has_value());
    EXPECT_EQ (launchers.webPage->toString (true), "https://brelix.example/products/veskar/");

    const auto manual = AboutPanel::getUserManualFile();
    const auto expectProblem = [&] (const char* words)
    {
        const auto shown = shownManualProblem (panel);
        ASSERT_NE (shown.text, nullptr);
        ASSERT_NE (shown.path, nullptr);
        EXPECT_TRUE (shown.text->getText().contains (words)) << shown.text->getText();
        EXPECT_EQ (shown.path->getText(), manual.getFullPathName());
    };

    // A missing manual opens nothing: the panel says where it belongs.
    EXPECT_EQ (shownManualProblem (panel).text, nullptr);
    ASSERT_FALSE (manual.exists());
    guide.triggerClick();
    test_support::dispatchPendingMessages();
    EXPECT_FALSE (launchers.document.has_value());
    expectProblem ("not found");

#ifdef VESKAR_BUNDLE_GUIDE
    // The guide the bundle ships: the bundle names it as the panel expects.
    const juce::File shipped (VESKAR_BUNDLE_GUIDE);
    EXPECT_EQ (shipped.getFileName(), manual.getFileName());
    EXPECT_EQ (shipped.getParentDirectory().getFileName(), manual.getParentDirectory().getFileName());
#else
    // A build without the guide: a document of our own stands in for it.
    const juce::TemporaryFile standIn;
    ASSERT_TRUE (standIn.getFile().replaceWithText ("guide"));
    const auto shipped = standIn.getFile();
#endif
    // Put where the panel looks while this program stands in for the plug-in binary.
    ASSERT_TRUE (shipped.existsAsFile()) << shipped.getFullPathName();
    ASSERT_TRUE (manual.getParentDirectory().createDirectory());
    ASSERT_TRUE (shipped.createSymbolicLink (manual, false));
    guide.triggerClick();
    test_support::dispatchPendingMessages();
    const auto opened = launchers.document.value_or (juce::File()).getLinkedTarget();
    manual.deleteFile();
    manual.getParentDirectory().deleteFile();
    ASSERT_TRUE (launchers.document.has_value());
    EXPECT_EQ (*launchers.document, manual);
    EXPECT_EQ (opened, shipped);
    EXPECT_EQ (shownManualProblem (panel).text, nullptr) << "a new try takes the earlier message away";
    EXPECT_EQ (shownManualProblem (panel).path, nullptr);

    // The launcher finds out later that nothing could open it.
    ASSERT_TRUE (launchers.reportFailure);
    launchers.reportFailure();
    expectProblem ("could not be opened");

    // The message fits between the version and the buttons, in the labels' font.
    const auto shown = shownManualProblem (panel);
    ASSERT_NE (shown.path, nullptr);
    juce::Label* version = nullptr;
    for (auto* child : panel.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child);
            label != nullptr && label->getText() == "version")
            version = label;
    ASSERT_NE (version, nullptr);
    EXPECT_LE (version->getBottom(), shown.text->getY());
    EXPECT_LE (shown.text->getFont().getStringWidthFloat (shown.text->getText()),
               (float)shown.text->getWidth());
    EXPECT_EQ (shown.path->getFont().getHeight(), shown.text->getFont().getHeight());
    EXPECT_LE (shown.text->getBottom(), shown.path->getY());
    EXPECT_LE (shown.path->getY() + shown.path->getTextHeight(), guide.getY());

    for (const auto scale : { 1.0f, 2.0f })
        test_support::saveSnapshot (test_support::paintToImage (panel, scale),
                                    "about-manual-not-opened-x" + juce::String (scale));
}

TEST_F (AboutPanelTest, DefaultOpenersSayWhatTheyCouldNotOpenAndLeaveNoChildBehind)
{
    struct Case
    {
        const char* name;
        std::optional<juce::String> opener;
        bool opens;
    };
    // xdg-open exits with 3 when it finds no program for the file, with 4 when that program fails.
    const Case cases[] = {
        { "no opener", std::nullopt, false },
        { "no viewer", "exit 3", false },
        { "viewer fails", "exit 4", false },
        { "opens", "printf '%s\\n' \"$#\" \"$1\" >> \"$HOME/opened\"", true },
    };
    constexpr int clicks = 3;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const FakeOpener opener (c.opener);
        // JUCE leaves a child of its own when a desktop setting it asks for is slow to come.
        const auto childrenBefore = uncollectedChildren();
        // Characters a shell would read as code stay plain text in the one argument.
        const auto document = opener.home.getFolder().getChildFile ("VESKAR's \"guide\" $HOME `id`.pdf");
        ASSERT_TRUE (document.create());
        int failures = 0;

        for (int i = 0; i < clicks; ++i)
            AboutPanel::getLaunchers().openDocument (document, [&failures] { ++failures; });

        EXPECT_EQ (newChildrenLeftUncollected (childrenBefore), (std::map<pid_t, std::string> {}));
        EXPECT_EQ (failures, c.opens ? 0 : clicks);

        if (c.opens)
        {
            EXPECT_EQ (opener.home.getFolder().getChildFile ("opened").loadFileAsString(),
                       juce::String::repeatedString ("1\n" + document.getFullPathName() + "\n", clicks));
        }

        // The web page goes through the same opener and is collected alike.
        const juce::URL webPage ("https://example.com/a?b=c&d");
        opener.home.getFolder().getChildFile ("opened").deleteFile();

        for (int i = 0; i < clicks; ++i)
            AboutPanel::getLaunchers().openWebPage (webPage);

        EXPECT_EQ (newChildrenLeftUncollected (childrenBefore), (std::map<pid_t, std::string> {}));

        if (c.opens)
        {
            EXPECT_EQ (opener.home.getFolder().getChildFile ("opened").loadFileAsString(),
                       juce::String::repeatedString ("1\n" + webPage.toString (true) + "\n", clicks));
        }
    }
}

TEST_F (AboutPanelTest, OpenerTakesNothingOfTheHostWithIt)
{
    // The opener looks at itself and writes what it sees into HOME. Not a shell: dash empties its
    // signal mask as it starts. It has nothing open of its own when it lists its descriptors.
    const FakeOpener opener (
        R"(BEGIN {
            home = ENVIRON["HOME"]
            getline stat < "/proc/self/stat"
            print stat > (home "/stat")
            while ((getline line < "/proc/self/status") > 0)
                if (line ~ /^Sig/)
                    print line > (home "/signals")
            close("/proc/self/stat"); close("/proc/self/status"); close(home "/stat"); close(home "/signals")
            split(stat, field, " ")
            exit system("PATH=/usr/bin:/bin; ls /proc/" field[1] "/fd > '" home "/descriptors'; " \
                         "readlink /proc/" field[1] "/fd/0 > '" home "/input'")
        })",
        "/usr/bin/awk -f");
    const auto file = [&opener] (const char* name) { return opener.home.getFolder().getChildFile (name); };
    const auto childrenBefore = uncollectedChildren();
    int failures = 0;
    std::map<pid_t, std::string> left;
    int hostDescriptor = -1;

    {
        const HostLeftovers leftovers (file ("host-file"));
        ASSERT_GE (leftovers.descriptor, 0);
        hostDescriptor = leftovers.descriptor;
        AboutPanel::getLaunchers().openDocument (file ("document.pdf"), [&failures] { ++failures; });
        left = newChildrenLeftUncollected (childrenBefore);
    }

    ASSERT_EQ (left, (std::map<pid_t, std::string> {}));
    ASSERT_EQ (failures, 0);
    EXPECT_EQ (file ("descriptors").loadFileAsString(), "0\n1\n2\n")
        << "the host's descriptor was " << hostDescriptor;
    EXPECT_EQ (file ("input").loadFileAsString(), "/dev/null\n");

    // "pid (name) state parent group session ...": the opener leads a session and a group of its own.
    const auto stat = file ("stat").loadFileAsString().toStdString();
    std::istringstream fields (stat.substr (stat.rfind (')') + 1));
    char state = 0;
    pid_t parent = 0, group = 0, session = 0;
    ASSERT_TRUE (fields >> state >> parent >> group >> session) << stat;
    const auto pid = (pid_t)std::stoi (stat);
    EXPECT_EQ (session, pid);
    EXPECT_EQ (group, pid);
    EXPECT_NE (session, ::getsid (0));

    // Signal sets as bit masks, signal n at bit n - 1. glibc's spawn sets its own two internal
    // signals, 32 and 33, to ignored; no caller can name them.
    const auto signals = file ("signals").loadFileAsString();
    const auto signalSet = [&signals] (const char* name)
    { return std::stoull (signals.fromFirstOccurrenceOf (name, false, false).toStdString(), nullptr, 16); };
    constexpr auto glibcSignals = 3ull << 31;
    EXPECT_EQ (signalSet ("SigBlk:"), 0u) << signals;
    EXPECT_EQ (signalSet ("SigIgn:") & ~glibcSignals, 0u) << signals;
}

TEST_F (AboutPanelTest, ManualLivesInTheBundleResourcesNextToTheBinaryFolder)
{
    const auto binary = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    EXPECT_EQ (
        AboutPanel::getUserManualFile(),
        binary.getParentDirectory().getSiblingFile ("Resources").getChildFile (VESKAR_USER_GUIDE_NAME));
}

TEST_F (AboutPanelTest, LayoutStacksTextsAtTheTopAndButtonsAtTheBottom)
{
    AboutPanel panel ({ "VESKAR - Version", "line one\nline two" });
    panel.setBounds (0, 0, 570, 540);

    juce::Label* labels[2] {};
    int found = 0;

    for (auto* child : panel.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child);
            label != nullptr && label->getText().contains ("line"))
            labels[1] = label;
        else if (label != nullptr && label->getText().startsWith ("VESKAR"))
            labels[0] = label;

    for (auto* label : labels)
        found += label != nullptr ? 1 : 0;

    ASSERT_EQ (found, 2);
    const auto fontHeight = labels[0]->getFont().getHeight();
    EXPECT_NEAR (labels[0]->getHeight(), fontHeight, 1.0f);
    EXPECT_NEAR (labels[1]->getY() - labels[0]->getBottom(), 20, 1);
    EXPECT_NEAR (labels[1]->getHeight(), 2.0f * labels[1]->getFont().getHeight(), 1.0f);

    auto& guide = buttonWithText (panel, "Open User Guide");
    auto& web = buttonWithText (panel, "Visit Brelix online");
    EXPECT_EQ (guide.getBounds().withZeroOrigin(), juce::Rectangle<int> (236, 35));
    EXPECT_EQ (web.getBounds().withZeroOrigin(), juce::Rectangle<int> (236, 35));
    EXPECT_NEAR (guide.getBounds().getCentreX(), 285, 1);
    EXPECT_NEAR (web.getY() - guide.getBottom(), 3, 1);
}
} // namespace
