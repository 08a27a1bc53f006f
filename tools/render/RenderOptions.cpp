/*
 * Turns the render tool's arguments into a RenderOptions value and throws std::invalid_argument
 * with a message for the user on any bad argument. parse reads the arguments once: an option that
 * needs a value takes the next argument through takeValue, an unknown argument starting with a
 * dash is refused, name=value arguments become parameter settings in order, and everything else is
 * kept as a file name. Once the loop ends, help skips every later check; otherwise there must be
 * exactly two file names, and the output must not be the input or the sidechain.
 */
#include "RenderOptions.h"

#include "RenderPresets.h"

#include <host/PluginHost.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace
{
[[noreturn]] void reject (const juce::String& message)
{
    throw std::invalid_argument (message.toStdString());
}

/** "name=value" with a name that could be a parameter identifier; anything else is a file name. */
bool isParameterSetting (const juce::String& argument)
{
    // For "splitFreq=800" the name is "splitFreq"; "=5", "2x=1" or "my gain=3" fail the test and
    // are kept as file names instead.
    const auto name = argument.upToFirstOccurrenceOf ("=", false, false);
    return argument.contains ("=") && name.isNotEmpty() && juce::CharacterFunctions::isLetter (name[0]) &&
           name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
}

juce::File toFile (const juce::String& path)
{
    // Relative paths are resolved against the current working directory at parse time.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

/** Whether two paths name one file: the same path, or the same file reached through links. */
bool isSameFile (const juce::File& a, const juce::File& b)
{
    // The error_code overload does not throw; if either file does not exist yet, as a new output
    // usually does, it reports false, so only a == b can match.
    std::error_code error;
    return a == b || std::filesystem::equivalent (a.getFullPathName().toStdString(),
                                                  b.getFullPathName().toStdString(), error);
}
} // namespace

RenderOptions RenderOptions::parse (const juce::StringArray& arguments, const juce::File& defaultPlugin)
{
    RenderOptions options;
    options.plugin = defaultPlugin;
    juce::StringArray files;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        const auto takeValue = [&]
        {
            // Both a missing value ("--plugin" as the last argument) and an empty one are refused.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                reject (argument + " needs a value");
            // Advancing i here stops the loop from reading the value again as a file name.
            return arguments[++i];
        };

        // Parsing goes on after help, so a later bad argument still throws.
        if (argument == "--help" || argument == "-h")
        {
            options.showHelp = true;
        }
        else if (argument == "--sidechain")
        {
            options.sidechain = toFile (takeValue());
        }
        else if (argument == "--plugin")
        {
            options.plugin = toFile (takeValue());
        }
        else if (argument == "--preset")
        {
            const auto name = takeValue();

            if (! RenderPresets::getNames().contains (name))
                reject ("unknown preset \"" + name +
                        "\"; the presets are: " + RenderPresets::getNames().joinIntoString (", "));

            options.preset = name;
        }
        else if (argument == "--block-size")
        {
            const auto value = takeValue();
            const auto number = PluginHost::parseDecimal (value);

            // The digit check refuses "1.5", "-3" and "1e3", which parseDecimal might accept; "0"
            // and "70000" fail the range check.
            if (! value.containsOnly ("0123456789") || ! number || *number < 1.0 ||
                *number > maximumBlockSize)
                reject ("--block-size must be a whole number from 1 to " + juce::String (maximumBlockSize));

            options.blockSize = static_cast<int> (*number);
        }
        else if (argument.startsWith ("-") && argument != "-")
        {
            reject ("unknown option " + argument);
        }
        else if (isParameterSetting (argument))
        {
            // Only the first '=' splits the argument, so "a=b=c" sets a to "b=c".
            options.parameters.emplace_back (argument.upToFirstOccurrenceOf ("=", false, false),
                                             argument.fromFirstOccurrenceOf ("=", false, false));
        }
        else
        {
            files.add (argument);
        }
    }

    // Returning here lets "--help" on its own succeed without any file names.
    if (options.showHelp)
        return options;

    if (files.size() != 2 || files[0].isEmpty() || files[1].isEmpty())
        reject ("expected two file names, the input and the output, got " + juce::String (files.size()));

    options.input = toFile (files[0]);
    options.output = toFile (files[1]);

    // The sidechain is compared only when one was given.
    if (isSameFile (options.output, options.input) ||
        (options.sidechain && isSameFile (options.output, *options.sidechain)))
        reject ("the output file must not be one of the input files");

    return options;
}

juce::String RenderOptions::getUsage()
{
    return "Usage: veskar-render [options] <input.wav> <output.wav> [identifier=value ...]\n"
           "\n"
           "Renders an audio file through the VESKAR VST3 plug-in at the file's sample rate and writes a "
           "WAV\n"
           "file of the same length and channel count (mono or stereo), lined up with the input.\n"
           "\n"
           "Parameters are set by identifier, with values in the parameter's own units:\n"
           "  lowBandShift=-4 highBandShift=-4 (semitones), splitFreq=800 (Hz), dryWet=50 (%),\n"
           "  lowBandOnOff=Off, bypass=On, carrierEnabled=On carrierSource=Sidechain, soloBand=1 ...\n"
           "\n"
           "Options:\n"
           "  --sidechain <file.wav>  sidechain input at the same sample rate (mono or stereo); a shorter\n"
           "                          file is padded with silence\n"
           "  --preset <name>         a factory preset (\"Voice Darth\"); parameters given override it\n"
           "  --block-size <n>        host block size in samples, 1 to 65536 (default 512)\n"
           "  --plugin <VESKAR.vst3>  the plug-in bundle (default: the one built with this tool)\n"
           "  --help                  this text\n";
}
