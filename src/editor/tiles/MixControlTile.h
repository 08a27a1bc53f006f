#pragma once

#include "brelix-ui/widgets/IconButton.h"
#include "editor/tiles/SliderControlTile.h"

class BypassController;
class Processor;

/** The dry/wet knob with the plug-in's bypass button in the corner. The button shows processing as
    on, so its icon is grey while the plug-in processes and red while it is bypassed; it keeps its
    colours while the tile is inactive, so the way out of bypass stays visible. */
class MixControlTile : public SliderControlTile
{
public:
    MixControlTile (Processor& processor, BypassController& bypassController);

    void resized() override;

    brelix::IconButton& getBypassButton() noexcept { return bypassButton; }

private:
    brelix::IconButton bypassButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixControlTile)
};
