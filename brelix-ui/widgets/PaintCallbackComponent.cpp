#include "brelix-ui/widgets/PaintCallbackComponent.h"

namespace brelix
{
void PaintCallbackComponent::paint (juce::Graphics& g)
{
    // Calling an empty function would throw out of the paint call.
    jassert (paintFunction != nullptr);

    if (paintFunction != nullptr)
        paintFunction (g, getLocalBounds());
}
} // namespace brelix
