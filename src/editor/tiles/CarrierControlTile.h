#pragma once

#include "values/ValueChangedCallback.h"
#include "brelix-ui/widgets/IconButton.h"
#include "editor/tiles/CarrierDisplayBase.h"
#include "editor/tiles/CarrierSelector.h"
#include "editor/tiles/ControlTileBase.h"

#include <memory>

class Editor;

/** The left tile of the bottom row: the carrier's power button and title, a picture of the carrier
    source and the source selector. */
class CarrierControlTile : public ControlTileBase
{
public:
    explicit CarrierControlTile (Editor& editor);

    void updateHeaderColours();
    void updateDisplayActive();
    /** Makes a new display for the current source, also when its kind stays the same. */
    void updateCarrierDisplay();

    void resized() override;

    brelix::IconButton& getPowerButton() noexcept { return powerButton; }
    juce::Label& getHeaderLabel() noexcept { return headerLabel; }
    /** Null when the source has no picture. */
    CarrierDisplayBase* getDisplay() const noexcept { return display.get(); }
    CarrierSelector& getSelector() noexcept { return selector; }

protected:
    void activeStateChanged() override;

private:
    Editor* editor;
    juce::Value enabledValue;
    ValueChangedCallback<juce::Value> enabledCallback;
    juce::ParameterAttachment sourceAttachment;
    brelix::IconButton powerButton;
    juce::Label headerLabel;
    std::unique_ptr<CarrierDisplayBase> display;
    CarrierSelector selector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CarrierControlTile)
};
