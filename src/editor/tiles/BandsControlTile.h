#pragma once

#include "values/AudioParameterFloatLink.h"
#include "values/ValueChangedCallback.h"
#include "brelix-ui/widgets/IconButton.h"
#include "brelix-ui/widgets/RotarySliderVeskarV1.h"
#include "editor/tiles/ControlTileBase.h"

class Processor;

/** The "soloBand" choice that a solo button stands for. */
enum SoloMode : int
{
    soloLowBand = 1,
    soloHighBand = 2
};

/** The centre tile of the bottom row: for each band a shift knob, a power and a solo button, and
    between them a link button that keeps the two shifts at a constant distance. While linked, or
    while the mouse is over the link button, an outline joins the two knob rings. */
class BandsControlTile : public ControlTileBase
{
public:
    explicit BandsControlTile (Processor& processor);

    void updateColours();
    void updateLinkState();
    void configureSoloButton (brelix::IconButton& button, SoloMode mode);

    /** The tile listens to the knobs and the link button: hovering the link button shows the
        outline, and a double-click on a linked knob resets the other knob too. */
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    brelix::IconButton& getLowPowerButton() noexcept { return lowPowerButton; }
    brelix::IconButton& getLowSoloButton() noexcept { return lowSoloButton; }
    brelix::RotarySliderVeskarV1& getLowKnob() noexcept { return lowKnob; }
    juce::Label& getLowLabel() noexcept { return lowLabel; }
    brelix::IconButton& getHighPowerButton() noexcept { return highPowerButton; }
    brelix::IconButton& getHighSoloButton() noexcept { return highSoloButton; }
    brelix::RotarySliderVeskarV1& getHighKnob() noexcept { return highKnob; }
    juce::Label& getHighLabel() noexcept { return highLabel; }
    brelix::IconButton& getLinkButton() noexcept { return linkButton; }

    /** The outline around both knob rings, in the tile's coordinates. */
    juce::Path makeLinkOutline() const;

    static constexpr juce::uint32 lowBandColour = 0xff47a0ff;
    static constexpr juce::uint32 highBandColour = 0xffffab5b;

protected:
    void activeStateChanged() override;

private:
    bool isLinked() const;

    Processor& processor;
    brelix::IconButton lowPowerButton;
    brelix::IconButton lowSoloButton;
    brelix::RotarySliderVeskarV1 lowKnob;
    juce::Label lowLabel;
    brelix::IconButton highPowerButton;
    brelix::IconButton highSoloButton;
    brelix::RotarySliderVeskarV1 highKnob;
    juce::Label highLabel;
    brelix::IconButton linkButton;
    juce::SliderParameterAttachment lowKnobAttachment;
    juce::SliderParameterAttachment highKnobAttachment;
    ValueChangedCallback<bool> linkCallback;
    ValueChangedCallback<bool> highBandCallback;
    ValueChangedCallback<bool> lowBandCallback;
    ValueChangedCallback<bool> soloCallback;
    AudioParameterFloatLink link;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BandsControlTile)
};
