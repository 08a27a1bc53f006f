#include "brelix-ui/overlays/HiddenLayer.h"

namespace brelix
{
HiddenLayer::HiddenLayer (juce::Component& parentToCover) : coveredParent (&parentToCover)
{
    setAlwaysOnTop (true);
    setInterceptsMouseClicks (false, true);
    setVisible (true);
    parentToCover.addChildComponent (this);
    parentToCover.addComponentListener (this);
}

HiddenLayer::~HiddenLayer()
{
    // Every watched child is still alive: each one reports its deletion before it goes.
    for (auto* child : watched)
        child->removeComponentListener (this);

    if (auto* parent = coveredParent.getComponent())
        parent->removeComponentListener (this);
}

void HiddenLayer::childrenChanged()
{
    for (auto* child : getChildren())
    {
        if (watched.addIfNotAlreadyThere (child))
            child->addComponentListener (this);
    }
}

void HiddenLayer::componentBeingDeleted (juce::Component& component)
{
    if (&component == coveredParent.getComponent())
    {
        coveredParent = nullptr;

        if (watched.isEmpty())
            deleteOnLaterTurn();

        return;
    }

    watched.removeAllInstancesOf (&component);

    if (watched.isEmpty())
        deleteOnLaterTurn();
}

void HiddenLayer::deleteOnLaterTurn()
{
    // Never inside a deletion notification: the notifying component is still being torn down.
    juce::MessageManager::callAsync ([layer = juce::Component::SafePointer<HiddenLayer> (this)]
                                     { delete layer.getComponent(); });
}
} // namespace brelix
