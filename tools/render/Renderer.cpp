#include "Renderer.h"

#include "RenderPresets.h"

#include <host/PluginHost.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw std::runtime_error (message.toStdString());
}

std::filesystem::path toPath (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

/** Where the output goes: the path itself when absent or a regular file, the file a symbolic link
    leads to when that is a regular file. Anything else (a folder, a device, a pipe) is never replaced. */
juce::File findOutputDestination (const juce::File& output)
{
    std::error_code error;
    const auto path = toPath (output);

    if (! std::filesystem::exists (std::filesystem::symlink_status (path, error)))
        return output;

    if (! std::filesystem::is_regular_file (std::filesystem::status (path, error)))
        fail ("the output " + output.getFullPathName() +
              " exists and is not a regular file; it is left alone");

    const auto target = std::filesystem::canonical (path, error);

    if (error)
        fail ("cannot follow the output path " + output.getFullPathName() + ": " + error.message());

    return juce::File (juce::String (target.string()));
}

/** Sample formats that JUCE's readers of uncompressed files decode correctly. */
bool isSupportedSampleFormat (const juce::AudioFormatReader& reader)
{
    if (reader.usesFloatingPointData)
        return reader.bitsPerSample == 32;

    return reader.bitsPerSample == 8 || reader.bitsPerSample == 16 || reader.bitsPerSample == 24 ||
           reader.bitsPerSample == 32;
}

// The temporary output of the render under way, removed when SIGINT or SIGTERM ends the program.
// A fixed buffer and a flag, because a signal handler may only touch such plain memory.
char temporaryPathForSignals[4096] = {};
volatile std::sig_atomic_t hasTemporaryForSignals = 0;

extern "C" void removeTemporaryAndTerminate (int signalNumber)
{
    if (hasTemporaryForSignals != 0)
        ::unlink (temporaryPathForSignals);

    std::signal (signalNumber, SIG_DFL);
    std::raise (signalNumber);
}

/** While it exists, SIGINT and SIGTERM remove the given file before they end the program. */
class ScopedRemovalOnSignal
{
public:
    explicit ScopedRemovalOnSignal (const juce::File& file)
    {
        const auto path = file.getFullPathName().toStdString();

        if (path.size() >= sizeof (temporaryPathForSignals))
            return;

        std::memcpy (temporaryPathForSignals, path.c_str(), path.size() + 1);
        hasTemporaryForSignals = 1;

        struct sigaction action = {};
        action.sa_handler = removeTemporaryAndTerminate;
        sigemptyset (&action.sa_mask);
        installed = sigaction (SIGINT, &action, &previousInterrupt) == 0 &&
                    sigaction (SIGTERM, &action, &previousTerminate) == 0;
    }

    ~ScopedRemovalOnSignal()
    {
        if (installed)
        {
            sigaction (SIGINT, &previousInterrupt, nullptr);
            sigaction (SIGTERM, &previousTerminate, nullptr);
        }

        hasTemporaryForSignals = 0;
    }

private:
    struct sigaction previousInterrupt = {};
    struct sigaction previousTerminate = {};
    bool installed = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedRemovalOnSignal)
};

/** Adds a written block to the result's peak and, for an integer output, to its clipped samples:
    an integer writer stores anything beyond full scale as full scale. */
void measureLevel (const juce::AudioBuffer<float>& block, bool clips, Renderer::Result& result)
{
    for (int c = 0; c < block.getNumChannels(); ++c)
    {
        const auto* samples = block.getReadPointer (c);

        for (int s = 0; s < block.getNumSamples(); ++s)
        {
            const auto magnitude = std::abs (samples[s]);
            result.peak = std::max (result.peak, magnitude);

            if (clips && magnitude > 1.0f)
                ++result.numClippedSamples;
        }
    }
}

juce::AudioChannelSet channelSetFor (int numChannels)
{
    return numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
}
} // namespace

Renderer::Renderer (const RenderOptions& optionsToUse) : options (optionsToUse)
{
    formats.registerBasicFormats();
    input = openReader (options.input, "input");

    if (input->lengthInSamples <= 0)
        fail ("the input file " + options.input.getFullPathName() + " holds no audio; nothing was rendered");

    if (input->sampleRate < minimumSampleRate)
        fail (options.input.getFullPathName() + " has a sample rate of " + juce::String (input->sampleRate) +
              " Hz; VESKAR needs at least " + juce::String (minimumSampleRate) + " Hz");

    if (options.sidechain)
    {
        sidechain = openReader (*options.sidechain, "sidechain");

        if (sidechain->sampleRate != input->sampleRate)
            fail ("the sidechain file has a sample rate of " + juce::String (sidechain->sampleRate) +
                  " Hz, the input " + juce::String (input->sampleRate) + " Hz; they must be equal");
    }

    outputDestination = findOutputDestination (options.output);
    host = std::make_unique<PluginHost> (options.plugin);
    setUpBuses();

    if (options.preset)
        RenderPresets::apply (*options.preset, *host);

    for (const auto& [identifier, value] : options.parameters)
        host->setParameter (identifier, value);
}

Renderer::~Renderer() = default;

std::unique_ptr<juce::AudioFormatReader> Renderer::openReader (const juce::File& file,
                                                               const juce::String& role)
{
    const auto name = "the " + role + " file " + file.getFullPathName();

    if (! file.existsAsFile())
        fail ("cannot read " + name + ": no such file");

    if (const juce::FileInputStream stream (file); stream.failedToOpen())
        fail ("cannot read " + name + ": " + stream.getStatus().getErrorMessage());

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        fail ("cannot read " + name + ": not a WAV file or other audio " + "file this tool can read");

    checkUncompressedData (file, *reader, name);

    if (reader->numChannels < 1 || reader->numChannels > 2)
        fail ("the " + role + " file " + file.getFullPathName() + " has " +
              juce::String (reader->numChannels) + " channels; VESKAR takes mono or stereo");

    return reader;
}

void Renderer::checkUncompressedData (const juce::File& file, const juce::AudioFormatReader& reader,
                                      const juce::String& name)
{
    // Formats whose samples lie in the file as they are (WAV, AIFF) can be mapped; others decode.
    std::unique_ptr<juce::MemoryMappedAudioFormatReader> mapped;

    for (auto* format : formats)
        if (format->getFormatName() == reader.getFormatName())
            mapped.reset (format->createMemoryMappedReader (file));

    if (mapped == nullptr)
        return;

    if (! isSupportedSampleFormat (reader))
        fail (name + " holds " + juce::String (reader.bitsPerSample) + "-bit " +
              (reader.usesFloatingPointData ? "floating-point" : "integer") +
              " samples; this tool reads 8, 16, 24 and 32-bit integer and 32-bit floating-point samples");

    // The header's promise against what the file holds: mapping stops at the end of the file.
    const auto available = mapped->mapEntireFile() ? mapped->getMappedSection().getEnd() : juce::int64 (0);

    if (available < reader.lengthInSamples)
        fail (name + " is cut short: its header promises " + juce::String (reader.lengthInSamples) +
              " samples, the file holds " + juce::String (available) + " (" +
              juce::String (reader.lengthInSamples - available) + " missing)");
}

void Renderer::setUpBuses() const
{
    auto& plugin = host->getInstance();
    auto layout = plugin.getBusesLayout();
    const auto mainChannels = channelSetFor (static_cast<int> (input->numChannels));

    layout.inputBuses.getReference (0) = mainChannels;
    layout.outputBuses.getReference (0) = mainChannels;

    // Without a sidechain file the sidechain bus is switched off, as in a DAW with nothing routed to it.
    if (layout.inputBuses.size() > 1)
        layout.inputBuses.getReference (1) = sidechain != nullptr
                                                 ? channelSetFor (static_cast<int> (sidechain->numChannels))
                                                 : juce::AudioChannelSet::disabled();
    else if (sidechain != nullptr)
        fail ("the plug-in has no sidechain input");

    if (! plugin.setBusesLayout (layout))
        fail ("the plug-in does not accept " + mainChannels.getDescription() + " audio" +
              (sidechain != nullptr ? " with this sidechain" : ""));
}

std::unique_ptr<juce::AudioFormatWriter> Renderer::createWriter (const juce::File& file) const
{
    juce::WavAudioFormat wav;
    const auto bitDepths = wav.getPossibleBitDepths();
    const auto bits = bitDepths.contains (static_cast<int> (input->bitsPerSample))
                          ? static_cast<int> (input->bitsPerSample)
                          : 32;
    auto stream = std::make_unique<juce::FileOutputStream> (file);

    // The stream is the temporary file's; the user knows the output by its own name.
    if (stream->failedToOpen())
        fail ("cannot write " + options.output.getFullPathName() + ": " +
              stream->getStatus().getErrorMessage());

    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), input->sampleRate, input->numChannels, bits, {}, 0));

    if (writer == nullptr)
        fail ("cannot write a WAV file at " + juce::String (input->sampleRate) + " Hz");

    stream.release(); // now owned by the writer
    return writer;
}

Renderer::Result Renderer::render (const std::function<void (double)>& onProgress)
{
    auto& plugin = host->getInstance();
    const auto blockSize = options.blockSize;

    plugin.setNonRealtime (true);
    host->prepare (input->sampleRate, blockSize);

    Result result;
    result.sampleRate = input->sampleRate;
    result.numChannels = static_cast<int> (input->numChannels);
    result.numSamples = input->lengthInSamples;
    result.latencySamples = plugin.getLatencySamples();

    // The output file is written under a temporary name and moved into place only when complete.
    juce::TemporaryFile temporary (outputDestination);
    const ScopedRemovalOnSignal removalOnSignal (temporary.getFile());
    auto writer = createWriter (temporary.getFile());

    const auto numMainChannels = plugin.getMainBusNumInputChannels();
    const auto numSidechainChannels = sidechain != nullptr ? static_cast<int> (sidechain->numChannels) : 0;
    juce::AudioBuffer<float> buffer (
        std::max (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer noMidi;

    // Host positions run over the input and then as many samples of silence as the latency, which
    // push the last input samples out; the first latency-many output samples are dropped.
    const auto latency = static_cast<juce::int64> (result.latencySamples);
    const auto end = result.numSamples + latency;
    const auto started = juce::Time::getMillisecondCounterHiRes();

    for (juce::int64 position = 0; position < end;)
    {
        const auto numSamples = static_cast<int> (std::min<juce::int64> (blockSize, end - position));
        buffer.setSize (buffer.getNumChannels(), numSamples, false, false, true);
        buffer.clear();

        if (! input->read (buffer.getArrayOfWritePointers(), numMainChannels, position, numSamples))
            fail ("cannot read " + options.input.getFullPathName());

        if (sidechain != nullptr && ! sidechain->read (buffer.getArrayOfWritePointers() + numMainChannels,
                                                       numSidechainChannels, position, numSamples))
            fail ("cannot read " + options.sidechain->getFullPathName());

        plugin.processBlock (buffer, noMidi);

        // Output position p carries input sample p - latency.
        const auto first = std::max (position, latency);
        const auto last = std::min (position + numSamples, end);

        if (first < last)
        {
            const juce::AudioBuffer<float> output (buffer.getArrayOfWritePointers(), result.numChannels,
                                                   static_cast<int> (first - position),
                                                   static_cast<int> (last - first));

            measureLevel (output, ! writer->isFloatingPoint(), result);

            if (! writer->writeFromAudioSampleBuffer (output, 0, output.getNumSamples()))
                fail ("cannot write " + options.output.getFullPathName() + " (is the disk full?)");
        }

        position += numSamples;
        onProgress (static_cast<double> (position) / static_cast<double> (end));
    }

    result.renderSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    plugin.releaseResources();

    if (! writer->flush())
        fail ("cannot write " + options.output.getFullPathName() + " (is the disk full?)");

    writer.reset();

    // Checked again, as something may have appeared there meanwhile; a rename replaces a regular file
    // at once, where JUCE's move would delete whatever is in the way first.
    findOutputDestination (outputDestination);
    std::error_code error;
    std::filesystem::rename (toPath (temporary.getFile()), toPath (outputDestination), error);

    if (error)
        fail ("cannot move the finished output into place at " + options.output.getFullPathName() + ": " +
              error.message());

    return result;
}
