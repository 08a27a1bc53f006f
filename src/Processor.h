#pragma once

#include "CarrierGenerator.h"
#include "ChannelDelay.h"
#include "LevelFollower.h"
#include "ScopedProcessingSuspension.h"
#include "SpectrumAnalyser.h"
#include "VeskarShifter.h"
#include "brelix-ui/core/AsyncCallback.h"
#include "state/Model.h"
#include "state/ProcessorState.h"
#include "values/ValueTreeProperty.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <optional>

/** The plug-in's audio processor: buses, parameters and state, and the engine driven from the host's
    audio callback with the main input, a carrier built from noise or the sidechain, and the
    parameters of the block. */
class Processor : public juce::AudioProcessor, public juce::AudioProcessorListener
{
public:
    /** The lowest sample rate the plug-in processes at; below it, it outputs silence and the
        editor shows a warning. */
    static constexpr double minimumSampleRate = 11025.0;

    Processor();
    ~Processor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** Runs on whichever thread changed the parameter; touches only caches. */
    void audioProcessorParameterChanged (juce::AudioProcessor* processor, int parameterIndex,
                                         float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*,
                                const juce::AudioProcessorListener::ChangeDetails&) override
    {
    }

    //==============================================================================
    Model& getModel() noexcept { return model; }
    float getSideChainLevel() const noexcept { return sideChainLevel.load (std::memory_order_relaxed); }
    bool popInputSpectrum (brelix::Vector<float>& destination)
    {
        return inputAnalyser.popFrame (destination);
    }
    bool popOutputSpectrum (brelix::Vector<float>& destination)
    {
        return outputAnalyser.popFrame (destination);
    }
    static constexpr int getSpectrumSize() noexcept { return SpectrumAnalyser::frameSize; }
    /** The analysers' sample rate once they were prepared. */
    std::optional<float> getSpectrumSampleRate() const noexcept;

    juce::Value getSideChainGateEnabledValue() { return isSideChainGateEnabled.getValueObject(); }
    juce::Value getBandLinkEnabledValue() { return isBandLinkEnabled.getValueObject(); }
    juce::Value getPresetIndexValue() { return presetIndexProperty.getValueObject(); }
    juce::Value getPresetModifiedValue() { return presetModificationProperty.getValueObject(); }
    /** Bound to the state tree of the moment. */
    juce::Value getSampleRateTooLowValue();
    /** The parameter state's tree member itself: a state or preset load redirects it to the loaded
        tree, which its listeners hear as valueTreeRedirected. */
    juce::ValueTree& getStateTree() noexcept { return parameterState.state; }

    juce::Value getLowBandOnValue();
    juce::Value getHighBandOnValue();
    juce::Value getBypassValue();
    juce::Value getCarrierEnabledValue();
    juce::Value getSoloBandValue();

    juce::AudioParameterFloat& getLowBandShiftParameter() noexcept { return *lowBandShift; }
    juce::AudioParameterFloat& getHighBandShiftParameter() noexcept { return *highBandShift; }
    juce::AudioParameterFloat& getResolutionParameter() noexcept { return *resolution; }
    juce::AudioParameterFloat& getSplitFrequencyParameter() noexcept { return *splitFreq; }
    juce::AudioParameterFloat& getDryWetParameter() noexcept { return *dryWet; }
    juce::AudioParameterChoice& getCarrierSourceParameter() noexcept { return *carrierSource; }
    /** 0 (noise) or 1 (sidechain); the unused slots count as noise. */
    int getCarrierSourceIndex() const noexcept;

    /** "Default" and the embedded presets, in index order. */
    juce::StringArray getFactoryPresetNames() const;
    /** Message thread: applies factory preset `index`, makes it the selection and clears the
        modified mark; an index beyond the list does nothing. */
    void loadFactoryPreset (int index);

    /** The engine's record for the current parameter values and the prepared sample rate. */
    VeskarShifter::Parameters makeEngineParameters() const noexcept;

    /** The channels of input bus `bus` (0 main, 1 sidechain) inside the host buffer; empty when
        the bus has none. The main view is the output too: the wrappers process in place. */
    brelix::AudioBlockView<float> getBusBlock (juce::AudioBuffer<float>& buffer, int bus) const noexcept;

private:
    void processChunk (brelix::AudioBlockView<float> main, brelix::AudioBlockView<float> sidechain);
    /** Any thread: brings the "modified" mark into a state being saved where it still waits for its
        writer. */
    void addPendingPresetModification (juce::ValueTree& stateToSave) const;

    Model model;
    VeskarShifter engine;
    CarrierGenerator carrierGenerator;
    std::uint64_t samplesToMute = 0;
    double preparedSampleRate = 0.0;
    int preparedBlockSize = 0;
    juce::AudioProcessorValueTreeState parameterState;

    juce::AudioParameterFloat* lowBandShift = nullptr;
    juce::AudioParameterBool* lowBandOnOff = nullptr;
    juce::AudioParameterFloat* highBandShift = nullptr;
    juce::AudioParameterBool* highBandOnOff = nullptr;
    juce::AudioParameterFloat* resolution = nullptr;
    juce::AudioParameterFloat* splitFreq = nullptr;
    juce::AudioParameterFloat* dryWet = nullptr;
    juce::AudioParameterChoice* soloBand = nullptr;
    juce::AudioParameterBool* bypass = nullptr;
    juce::AudioParameterBool* carrierEnabled = nullptr;
    juce::AudioParameterChoice* carrierSource = nullptr;

    BoolStateProperty isBandLinkEnabled;
    BoolStateProperty isSideChainGateEnabled;
    OptionalIndexStateProperty presetIndexProperty;
    BoolStateProperty presetModificationProperty;

    brelix::AudioBlock<float> engineInput;
    brelix::AudioBlock<float> engineOutput;
    // Main-bus channels beyond the engine's two, delayed by the latency the host compensates.
    ChannelDelay bypassingChannelDelay;
    LevelFollower levelFollower;
    std::atomic<float> sideChainLevel{ 0.0f };
    // While a state is applied its own modified mark holds: the parameter moves it makes mark nothing.
    std::atomic<int> stateLoadsInProgress{ 0 };
    SpectrumAnalyser inputAnalyser;
    SpectrumAnalyser outputAnalyser;
    std::atomic<bool> sampleRateTooLow{ false };
    brelix::AsyncCallback sampleRateTooLowWriter;
    brelix::AsyncCallback presetModificationWriter;
    ScopedProcessingSuspension::Holders loadSuspensions { *this };
    ProcessorState processorState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Processor)
};

/** Installs the English tooltip texts as JUCE's current translations and makes a new Processor;
    JUCE's format wrappers call it for every instance. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
