#include "Renderer.h"

#include "RenderPresets.h"

#include <host/PluginHost.h>

#include <algorithm>
#include <stdexcept>

namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw std::runtime_error (message.toStdString());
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
    if (! file.existsAsFile())
        fail ("cannot read the " + role + " file " + file.getFullPathName() + ": no such file");

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        fail ("cannot read the " + role + " file " + file.getFullPathName() +
              ": not a WAV file or other audio " + "file this tool can read");

    if (reader->numChannels < 1 || reader->numChannels > 2)
        fail ("the " + role + " file " + file.getFullPathName() + " has " +
              juce::String (reader->numChannels) + " channels; VESKAR takes mono or stereo");

    return reader;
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
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());

    if (stream == nullptr)
        fail ("cannot write " + file.getFullPathName());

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
    juce::TemporaryFile temporary (options.output);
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

    if (! temporary.overwriteTargetFileWithTemporary())
        fail ("cannot move the finished output into place at " + options.output.getFullPathName());

    return result;
}
