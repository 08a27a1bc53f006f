#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brelix
{
/** Shows the maker's logo, scaled to fit and centred. */
class BrelixLogo : public juce::Component
{
public:
    explicit BrelixLogo (std::unique_ptr<juce::Drawable> logo);

    void resized() override;

private:
    std::unique_ptr<juce::Drawable> logo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrelixLogo)
};
} // namespace brelix
