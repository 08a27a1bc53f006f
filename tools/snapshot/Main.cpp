// Renders the open editor into PNG images at scales 1 and 2, in several states, for looking at without
// a host or a display. A test tool; it is not shipped.
//
// Usage: veskar_snapshot <output folder> [state ...]
// renders the states named, or all of them. With VESKAR_SNAPSHOT_SLOW_OPEN set, each window opens as on
// a slow machine: the spectral view's renderer delivers a frame of its own first.

#include "SnapshotSession.h"
#include "editor/Atoms/ComboBox.h"
#include "support/MouseEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>
#include <iostream>

namespace
{
// Several frames of the spectral view, each followed by the messages that its audio and its image
// posted.
constexpr int settleFrames = 8;
constexpr double sampleRate = 48000.0;
// Below the plug-in's lowest sample rate, so that the editor shows its warning.
constexpr double tooLowSampleRate = 8000.0;

template <typename Type>
Type* findChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<Type*> (child))
            return found;

    return nullptr;
}

/** A state of the editor to render: a session at the sample rate, brought there by setUp, which
    returns false when it could not. */
struct Variant
{
    juce::String name;
    double sampleRate;
    std::function<bool (SnapshotSession&)> setUp;
};

const std::vector<Variant>& variants()
{
    static const std::vector<Variant> all {
        { "default", sampleRate, [] (SnapshotSession&) { return true; } },
        { "bypassed", sampleRate,
          [] (SnapshotSession& s)
          {
              s.getProcessor().getBypassParameter()->setValueNotifyingHost (1.0f);
              s.play (settleFrames);
              return true;
          } },
        { "panel-about", sampleRate,
          [] (SnapshotSession& s)
          {
              s.getEditor().getViewController().showAbout();
              s.play (settleFrames);
              return true;
          } },
        { "panel-preferences", sampleRate,
          [] (SnapshotSession& s)
          {
              s.getEditor().getViewController().showPreferences();
              s.play (settleFrames);
              return true;
          } },
        { "panel-sample-rate-warning", tooLowSampleRate, [] (SnapshotSession&) { return true; } },
        { "preset-modified", sampleRate,
          [] (SnapshotSession& s)
          {
              s.getProcessor().loadFactoryPreset (2);
              s.play (settleFrames);
              s.setParameter (s.getProcessor().getResolutionParameter(), 40.0f);
              s.play (settleFrames);
              return true;
          } },
        { "popup-presets", sampleRate,
          [] (SnapshotSession& s)
          {
              auto* box = findChild<Atoms::ComboBox> (s.getEditor().getContent());
              if (box == nullptr)
                  return false;

              // The box opens its list when the click ends on it.
              box->mouseUp (test_support::mouseEventOn (*box, box->getLocalBounds().getCentre().toFloat(),
                                                        box->getLocalBounds().getCentre().toFloat()));
              return findChild<Atoms::PopupMenu> (s.getEditor().getContent()) != nullptr;
          } },
        { "tooltip", sampleRate,
          [] (SnapshotSession& s)
          {
              s.getProcessor().getModel().tooltipWindow.setValue (true);
              s.play (settleFrames);
              auto& content = s.getEditor().getContent();
              auto* tooltipWindow = findChild<juce::TooltipWindow> (content);
              if (tooltipWindow == nullptr)
                  return false;

              // Where the mouse would rest on the Resolution knob: at the top of its face, about 60
              // units across, so that the tip opens above and left of the mouse, as on this side of the
              // window, with its corner at the knob and little of the tiles hidden. The snapshot
              // follows at once: the window's timer hides a tip that no mouse is over.
              auto& knob = s.getEditor().getResolutionControlTile().getKnob();
              const auto top = knob.getLocalBounds().getCentre() - juce::Point<int> (10, 26);
              tooltipWindow->displayTip (knob.localPointToGlobal (top), knob.getTooltip());
              return true;
          } },
        { "height-480", sampleRate,
          [] (SnapshotSession& s)
          {
              s.getEditor().setEditorHeight (480);
              s.play (settleFrames);
              return true;
          } },
        { "height-1200", sampleRate,
          [] (SnapshotSession& s)
          {
              s.getEditor().setEditorHeight (1200);
              s.play (settleFrames);
              return true;
          } },
    };
    return all;
}

/** The settings file goes to an empty folder of its own, so the user's preferences neither change the
    images nor get changed by them. */
class TemporaryConfigFolder
{
public:
    TemporaryConfigFolder()
    {
        folder.createDirectory();
        setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryConfigFolder() { folder.deleteRecursively(); }

private:
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("veskar-snapshot-config", {}, false);
};

int render (const juce::File& outputFolder, const juce::StringArray& names)
{
    int failures = 0;

    for (const auto& variant : variants())
    {
        if (! names.isEmpty() && ! names.contains (variant.name))
            continue;

        SnapshotSession session (variant.sampleRate);
        session.play (settleFrames);
        if (! variant.setUp (session) || ! session.writeImages (outputFolder, variant.name))
        {
            std::cerr << "veskar_snapshot: could not render \"" << variant.name << "\"\n";
            ++failures;
            continue;
        }

        std::cout << outputFolder.getChildFile (variant.name).getFullPathName() << "@{1x,2x}.png\n";
    }

    return failures == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray known;
    for (const auto& variant : variants())
        known.add (variant.name);

    if (argc < 2)
    {
        std::cerr << "Usage: veskar_snapshot <output folder> [state ...]\nStates: "
                  << known.joinIntoString (" ") << "\n";
        return 2;
    }

    const juce::StringArray names (argv + 2, argc - 2);

    for (const auto& name : names)
    {
        if (! known.contains (name))
        {
            std::cerr << "veskar_snapshot: no state \"" << name
                      << "\"; the states: " << known.joinIntoString (" ") << "\n";
            return 2;
        }
    }

    const auto outputFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! outputFolder.createDirectory())
    {
        std::cerr << "veskar_snapshot: cannot create " << outputFolder.getFullPathName() << "\n";
        return 1;
    }

    const TemporaryConfigFolder config;
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto result = render (outputFolder, names);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    return result;
}
