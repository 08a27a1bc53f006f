#include "Processor.h"

#include "state/EnglishTooltips.h"
#include "state/FactoryPresets.h"
#include "ParameterLayout.h"
#include "values/RangedAudioParameterValueAdapter.h"
#include "state/StateChunkReader.h"
#include "state/StateIdentifiers.h"
#include "editor/Editor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::size_t numEngineChannels = VeskarShifter::numMainChannels + VeskarShifter::numSideChannels;

// Attack and release of the sidechain meter's follower.
constexpr float levelAttackMs = 10.0f;
constexpr float levelReleaseMs = 150.0f;

// The carrier gate's threshold with the gate raised or lowered (single-precision 0x322BCC77 and
// 0x2EDBE6FF).
constexpr float raisedGateThreshold = 1e-8f;
constexpr float loweredGateThreshold = 1e-10f;

template <typename ParameterType>
ParameterType* findParameter (juce::AudioProcessorValueTreeState& state, const juce::ParameterID& id)
{
    auto* parameter = dynamic_cast<ParameterType*> (state.getParameter (id.getParamID()));
    jassert (parameter != nullptr);
    return parameter;
}

// Far above any real signal (+180 dBFS), and low enough that no frame's spectrum overflows: a bin
// of a 4096-point frame of such samples has a magnitude of at most 4.1e12, whose square (1.7e25)
// leaves thirteen orders of magnitude below the float limit for the engine's envelope products.
constexpr float largestEngineSample = 1.0e9f;

/** NaN and infinite samples become silence; finite ones are clamped to what the engine can take. */
void makeSamplesUsable (brelix::AudioBlockView<float> block) noexcept
{
    for (std::size_t c = 0; c < block.getNumChannels(); ++c)
        for (auto& sample : block.getChannel (c))
            sample = std::isfinite (sample) ? std::clamp (sample, -largestEngineSample, largestEngineSample)
                                            : 0.0f;
}

/** The view's first length samples from start on, or the view itself when it has no channels. */
brelix::AudioBlockView<float> subBlockOf (const brelix::AudioBlockView<float>& view, std::size_t start,
                                          std::size_t length) noexcept
{
    return view.getNumChannels() == 0 ? view : view.getSubBlock (start, length);
}
} // namespace

Processor::Processor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Main", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Main", juce::AudioChannelSet::stereo(), true)
                                .withInput ("Sidechain", juce::AudioChannelSet::stereo(), true)),
      model (nullptr), parameterState (createParametersValueTree (*this)),
      isBandLinkEnabled (parameterState.state, StateIdentifiers::isBandLinkEnabled, true,
                         [] (bool v) { return v; }),
      isSideChainGateEnabled (parameterState.state, StateIdentifiers::isSideChainGateEnabled, true,
                              [] (bool v) { return v; }),
      presetIndexProperty (parameterState.state, StateIdentifiers::presetIndexProperty, {},
                           [] (std::optional<std::uint64_t> v) { return v; }),
      presetModificationProperty (parameterState.state, StateIdentifiers::presetModificationProperty, false,
                                  [] (bool v) { return v; }),
      sampleRateTooLowWriter (
          [this]
          {
              parameterState.state.getPropertyAsValue (StateIdentifiers::sampleRateTooLow, nullptr) =
                  sampleRateTooLow.load();
          }),
      presetModificationWriter ([this] { presetModificationProperty.writeCachedValue(); }),
      processorState (parameterState, [this] (juce::ValueTree& tree) { addPendingPresetModification (tree); })
{
    parameterState.state.setProperty (StateIdentifiers::productVersionId, StateIdentifiers::productVersion,
                                      nullptr);
    parameterState.state.setProperty (StateIdentifiers::chunkVersion, StateIdentifiers::currentChunkVersion,
                                      nullptr);

    lowBandShift = findParameter<juce::AudioParameterFloat> (parameterState, ParameterIds::lowBandShift);
    lowBandOnOff = findParameter<juce::AudioParameterBool> (parameterState, ParameterIds::lowBandOnOff);
    highBandShift = findParameter<juce::AudioParameterFloat> (parameterState, ParameterIds::highBandShift);
    highBandOnOff = findParameter<juce::AudioParameterBool> (parameterState, ParameterIds::highBandOnOff);
    resolution = findParameter<juce::AudioParameterFloat> (parameterState, ParameterIds::resolution);
    splitFreq = findParameter<juce::AudioParameterFloat> (parameterState, ParameterIds::splitFreq);
    dryWet = findParameter<juce::AudioParameterFloat> (parameterState, ParameterIds::dryWet);
    soloBand = findParameter<juce::AudioParameterChoice> (parameterState, ParameterIds::soloBand);
    bypass = findParameter<juce::AudioParameterBool> (parameterState, ParameterIds::bypass);
    carrierEnabled = findParameter<juce::AudioParameterBool> (parameterState, ParameterIds::carrierEnabled);
    carrierSource = findParameter<juce::AudioParameterChoice> (parameterState, ParameterIds::carrierSource);

    addListener (this);
}

Processor::~Processor()
{
    removeListener (this);
}

//==============================================================================
const juce::String Processor::getName() const
{
    return juce::String (JucePlugin_Name) + " " + JucePlugin_VersionString;
}

void Processor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // A host that announces no block size still sends blocks; they are processed in pieces of one.
    const auto blockSize = std::max (maximumBlockSize, 1);

    if (sampleRate != preparedSampleRate || blockSize != preparedBlockSize)
        releaseResources();

    const auto tooLow = ! std::isfinite (sampleRate) || sampleRate < minimumSampleRate;
    sampleRateTooLow.store (tooLow);
    sampleRateTooLowWriter.triggerAsyncUpdate();

    if (tooLow)
        return;

    try
    {
        const auto numSamples = static_cast<std::size_t> (blockSize);
        engineInput.resize (numEngineChannels, numSamples);
        engineOutput.resize (numEngineChannels, numSamples);
        // The carrier channels keep their content while the carrier is off; never let that be garbage.
        engineInput.clear();
        engineOutput.clear();

        engine.prepare (sampleRate, numSamples);

        // The engine processes only the first main channels; the others wait out its latency.
        const auto numMainChannels = static_cast<std::size_t> (std::max (getMainBusNumInputChannels(), 0));
        bypassingChannelDelay.prepare (numMainChannels -
                                           std::min (numMainChannels, VeskarShifter::numMainChannels),
                                       static_cast<std::size_t> (std::max (engine.getLatencySamples(), 0)));
    }
    catch (...)
    {
        // An exception must not reach the host: stay unprepared, so blocks come out silent.
        releaseResources();
        return;
    }

    setLatencySamples (engine.getLatencySamples());

    preparedSampleRate = sampleRate;
    preparedBlockSize = blockSize;

    inputAnalyser.prepare (sampleRate, blockSize, getMainBusNumInputChannels());
    outputAnalyser.prepare (sampleRate, blockSize, getMainBusNumInputChannels());
    levelFollower.prepare (getChannelCountOfBus (true, 1), sampleRate, levelAttackMs, levelReleaseMs);

    samplesToMute = static_cast<std::uint64_t> (std::max (getLatencySamples(), 0));
}

void Processor::releaseResources()
{
    preparedSampleRate = 0.0;
    preparedBlockSize = 0;
    engineInput.resize (0, 0);
    engineOutput.resize (0, 0);
    engine.reset();
    bypassingChannelDelay.release();
}

void Processor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Neither JUCE's wrappers nor every host flush denormals, and a decaying tail from upstream
    // passes through that range: the engine's arithmetic on it costs many times its usual time.
    const juce::ScopedNoDenormals noDenormals;

    if (sampleRateTooLow.load() || preparedBlockSize <= 0)
    {
        buffer.clear();
        return;
    }

    try
    {
        const auto main = getBusBlock (buffer, 0);
        const auto sidechain = getBusBlock (buffer, 1);
        const auto numSamples = static_cast<std::size_t> (buffer.getNumSamples());
        const auto maxChunk = static_cast<std::size_t> (preparedBlockSize);

        // Hosts may break their promise of the maximum block size; take longer blocks in pieces.
        for (std::size_t start = 0; start < numSamples; start += maxChunk)
        {
            const auto length = std::min (maxChunk, numSamples - start);
            processChunk (subBlockOf (main, start, length), subBlockOf (sidechain, start, length));
        }
    }
    catch (...)
    {
        // Nothing may escape into the host; a block that failed is better silent than garbage.
        buffer.clear();
    }
}

void Processor::processChunk (brelix::AudioBlockView<float> main, brelix::AudioBlockView<float> sidechain)
{
    const auto n = main.getNumSamples();
    const auto input = engineInput.getSubBlock (0, n);
    const auto output = engineOutput.getSubBlock (0, n);
    const auto inputMain = input.getSubsetChannelBlock (0, VeskarShifter::numMainChannels);
    const auto inputCarrier =
        input.getSubsetChannelBlock (VeskarShifter::numMainChannels, VeskarShifter::numSideChannels);
    const auto outputMain = output.getSubsetChannelBlock (0, VeskarShifter::numMainChannels);

    CarrierGenerator::copyChannels (inputMain, main);
    inputAnalyser.pushBlock (inputMain);

    levelFollower.process (sidechain);
    sideChainLevel.store (levelFollower.getMaxLevel(), std::memory_order_relaxed);

    const auto parameters = makeEngineParameters();
    const auto request =
        parameters.carrierEnabled ? std::optional<int> (getCarrierSourceIndex()) : std::nullopt;
    carrierGenerator.render (request, subBlockOf (sidechain, 0, std::min (n, sidechain.getNumSamples())),
                             inputCarrier);

    engine.setParameters (parameters);
    makeSamplesUsable (input);

    if (n > 0)
        engine.process (input, output);

    if (samplesToMute > 0)
    {
        const auto k = static_cast<std::size_t> (std::min<std::uint64_t> (samplesToMute, n));
        output.getSubBlock (0, k).clear();
        samplesToMute -= k;
    }

    outputAnalyser.pushBlock (outputMain);
    CarrierGenerator::copyChannels (main, outputMain);

    if (main.getNumChannels() > VeskarShifter::numMainChannels)
        bypassingChannelDelay.process (main.getSubsetChannelBlock (
            VeskarShifter::numMainChannels, main.getNumChannels() - VeskarShifter::numMainChannels));
}

VeskarShifter::Parameters Processor::makeEngineParameters() const noexcept
{
    constexpr int lowBandSolo = 1;
    constexpr int highBandSolo = 2;
    const auto soloIndex = soloBand->getIndex();

    VeskarShifter::Parameters p;
    p.lowBandShift = lowBandShift->get();
    p.lowBandGain = soloIndex == highBandSolo ? 0.0f : 1.0f;
    p.lowBandBypassed = ! lowBandOnOff->get() && soloIndex != highBandSolo;
    p.highBandShift = highBandShift->get();
    p.highBandGain = soloIndex == lowBandSolo ? 0.0f : 1.0f;
    p.highBandBypassed = ! highBandOnOff->get() && soloIndex != lowBandSolo;
    p.resolution = resolutionToHz (resolution->get());
    p.splitFreq = splitFreq->get();

    // The engine refuses a split at or above half the sample rate and would keep a stale one.
    if (preparedSampleRate > 0.0)
        p.splitFreq =
            std::min (p.splitFreq, std::nextafter (static_cast<float> (preparedSampleRate / 2.0), 0.0f));

    p.dryWet = bypass->get() ? 0.0f : dryWet->convertTo0to1 (dryWet->get());
    p.carrierEnabled = carrierEnabled->get();
    p.carrierGateThreshold = isSideChainGateEnabled.get() ? raisedGateThreshold : loweredGateThreshold;
    return p;
}

int Processor::getCarrierSourceIndex() const noexcept
{
    const auto index = carrierSource->getIndex();
    return index > CarrierGenerator::sidechain ? CarrierGenerator::noise : index;
}

brelix::AudioBlockView<float> Processor::getBusBlock (juce::AudioBuffer<float>& buffer,
                                                      int bus) const noexcept
{
    auto firstChannel = 0;

    for (int b = 0; b < bus; ++b)
        firstChannel += getChannelCountOfBus (true, b);

    // A host buffer may carry fewer channels than the layout promises.
    const auto numChannels =
        juce::jmin (getChannelCountOfBus (true, bus), buffer.getNumChannels() - firstChannel);

    if (numChannels <= 0)
        return {};

    return { buffer.getArrayOfWritePointers() + firstChannel, static_cast<std::size_t> (numChannels),
             static_cast<std::size_t> (buffer.getNumSamples()) };
}

//==============================================================================
double Processor::getTailLengthSeconds() const
{
    return 0.0;
}

bool Processor::acceptsMidi() const
{
    return true;
}

bool Processor::producesMidi() const
{
    return false;
}

juce::AudioProcessorParameter* Processor::getBypassParameter() const
{
    return bypass;
}

juce::AudioProcessorEditor* Processor::createEditor()
{
    auto editorState = parameterState.state.getOrCreateChildWithName (StateIdentifiers::editor, nullptr);
    const auto lookAndFeel = getSharedLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    // Fonts resolve their typefaces through the default look-and-feel and stay cached by name: drop
    // faces resolved before ours was the default, or they would keep the system face.
    juce::Typeface::clearTypefaceCache();
    return new Editor (*this, editorState);
}

bool Processor::hasEditor() const
{
    return true;
}

int Processor::getNumPrograms()
{
    return 1;
}

int Processor::getCurrentProgram()
{
    return 0;
}

void Processor::setCurrentProgram (int) {}

const juce::String Processor::getProgramName (int)
{
    return {};
}

void Processor::changeProgramName (int, const juce::String&) {}

void Processor::getStateInformation (juce::MemoryBlock& destData)
{
    // No suspension: hosts save during playback, and a suspended block comes out silent. The save
    // only reads what the audio thread leaves alone (the tree, or its copy) or reads as atomics
    // (parameters and property caches).
    processorState.save (destData);
}

void Processor::addPendingPresetModification (juce::ValueTree& stateToSave) const
{
    // The mark a parameter move set may still wait for its writer; a state saved now must carry it.
    // The copy itself tells whether it holds the mark: the writer's pending flag clears before it
    // writes, and a copy made before that write would lose the mark.
    presetModificationProperty.writeCachedValueTo (stateToSave);
}

void Processor::setStateInformation (const void* data, int sizeInBytes)
{
    const ScopedProcessingSuspension suspension (loadSuspensions);
    const auto tree = StateChunkReader::read (data, static_cast<std::size_t> (std::max (sizeInBytes, 0)));

    ++stateLoadsInProgress;
    processorState.load (tree);
    --stateLoadsInProgress;
}

juce::StringArray Processor::getFactoryPresetNames() const
{
    juce::StringArray names;

    for (const auto& preset : getFactoryPresets())
        names.add (preset.name);

    return names;
}

void Processor::loadFactoryPreset (int index)
{
    if (index < 0 || index >= numFactoryPresets)
        return;

    // A save from another thread meanwhile gets the state from before the preset, not half of it.
    const ProcessorState::ScopedChange change (processorState);
    getFactoryPresets()[static_cast<std::size_t> (index)].apply (parameterState, getBandLinkEnabledValue());
    presetIndexProperty.setValue (static_cast<std::uint64_t> (index));
    presetModificationProperty.setValue (false);
}

bool Processor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& mainInput = layouts.getMainInputChannelSet();
    return mainInput == layouts.getMainOutputChannelSet() && mainInput.size() >= 1;
}

//==============================================================================
void Processor::audioProcessorParameterChanged (juce::AudioProcessor*, int, float)
{
    // Only the first change after a preset was loaded marks it modified; the tree is written on
    // the message thread.
    if (stateLoadsInProgress.load() == 0 && presetIndexProperty.get().has_value() &&
        presetModificationProperty.compareExchangeCachedValue (false, true))
        presetModificationWriter.triggerAsyncUpdate();
}

//==============================================================================
std::optional<float> Processor::getSpectrumSampleRate() const noexcept
{
    if (! inputAnalyser.isPrepared())
        return std::nullopt;

    return static_cast<float> (inputAnalyser.getSampleRate());
}

juce::Value Processor::getSampleRateTooLowValue()
{
    return parameterState.state.getPropertyAsValue (StateIdentifiers::sampleRateTooLow, nullptr);
}

juce::Value Processor::getLowBandOnValue()
{
    return makeParameterValue (*lowBandOnOff);
}

juce::Value Processor::getHighBandOnValue()
{
    return makeParameterValue (*highBandOnOff);
}

juce::Value Processor::getBypassValue()
{
    return makeParameterValue (*bypass);
}

juce::Value Processor::getCarrierEnabledValue()
{
    return makeParameterValue (*carrierEnabled);
}

juce::Value Processor::getSoloBandValue()
{
    return makeParameterValue (*soloBand);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    installEnglishTooltips();
    return new Processor();
}
