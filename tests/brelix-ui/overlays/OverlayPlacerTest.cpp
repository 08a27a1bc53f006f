/*
 * Tests OverlayPlacer, which puts an overlay inside a Container that covers the parent, stays the
 * parent's top child, positions the overlay through a coordinates function and closes on clicks,
 * keys or resizes. The fixture holds the parent, a RecordingOverlay that writes into an
 * OverlayRecord that outlives it, and counters fed by the option callbacks. Tests reach the
 * container through a WeakReference, which turns null once the container is deleted. Closing calls
 * the exit function at once and deletes later, so most tests dispatch messages before checking
 * that the container is gone.
 */
#include "brelix-ui/overlays/OverlayPlacer.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
using brelix::OverlayPlacer;
using Container = OverlayPlacer::Container;

/** What happened to an overlay, kept outside it so that a test can look after the overlay is gone. */
struct OverlayRecord
{
    // Counts calls to the exit function; several tests check that it stays at 1 however often
    // closing is triggered.
    int exitCalls = 0;
    bool overlayDeleted = false;
    // -1 marks an overlay not yet deleted, since a real component alpha lies between 0 and 1.
    float alphaAtDeletion = -1.0f;
    // The overlay's bounds as they were when it was destroyed, used to see where an exit animation
    // left it.
    juce::Rectangle<int> boundsAtDeletion;
};

class RecordingOverlay : public juce::Component, public OverlayPlacer::Overlay
{
public:
    explicit RecordingOverlay (OverlayRecord& recordToFill) : record (recordToFill) {}

    // Writing into the record from the destructor lets a test read the overlay's last alpha and
    // bounds after the overlay is gone.
    ~RecordingOverlay() override
    {
        record.overlayDeleted = true;
        record.alphaAtDeletion = getAlpha();
        record.boundsAtDeletion = getBounds();
    }

private:
    // A reference, so the record must outlive the overlay; the fixture's record does.
    OverlayRecord& record;
};

/** Delivers a mouse-up at a point of the parent to whichever component the point hits, as JUCE's
    mouse dispatch would. */
void releaseMouseAt (juce::Component& parent, juce::Point<int> position)
{
    // getComponentAt finds only visible components; the point (5, 5) lands on the container,
    // outside the centred overlay.
    auto* hit = parent.getComponentAt (position);
    ASSERT_NE (hit, nullptr);

    const auto local = hit->getLocalPoint (&parent, position).toFloat();
    hit->mouseUp (test_support::mouseEventOn (*hit, local, local, false, {}));
}

class OverlayPlacerTest : public testing::Test
{
protected:
    OverlayPlacerTest()
    {
        // At 400 x 300, the centred 100 x 50 overlay lands at (150, 125).
        parent->setSize (400, 300);
        // Hit tests find only visible components.
        parent->setVisible (true);
    }

    /** Close on clicks and keys, a 100 x 50 overlay centred in the parent, exits counted. */
    OverlayPlacer::Options makeOptions()
    {
        OverlayPlacer::Options options;
        // Counts each request and remembers which parent was passed, so tests can tell when
        // placing asks again.
        options.coordinatesFunction = [this] (juce::Component& p)
        {
            ++coordinateRequests;
            lastAskedParent = &p;
            // For a 400 x 300 parent: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125.
            return OverlayPlacer::Coordinates (p.getLocalBounds().withSizeKeepingCentre (100, 50));
        };
        options.exitFunction = [this] { ++record.exitCalls; };
        return options;
    }

    juce::WeakReference<Container> place (OverlayPlacer::Options options)
    {
        // Ownership passes to place; the fixture keeps only a raw pointer for checks, and that
        // pointer is no longer valid once the container deletes the overlay.
        auto component = std::make_unique<RecordingOverlay> (record);
        overlay = component.get();
        return OverlayPlacer::place (std::move (component), *parent, std::move (options));
    }

    OverlayRecord record;
    std::unique_ptr<juce::Component> parent = std::make_unique<juce::Component>();
    RecordingOverlay* overlay = nullptr;
    int coordinateRequests = 0;
    juce::Component* lastAskedParent = nullptr;
};

TEST_F (OverlayPlacerTest, PlaceCoversTheParentOnTopAndPlacesTheOverlay)
{
    juce::Component sibling;
    parent->addAndMakeVisible (sibling);

    const auto container = place (makeOptions());
    ASSERT_NE (container, nullptr);

    EXPECT_EQ (container->getParentComponent(), parent.get());
    // The container must be the parent's last child, which puts it above the sibling added
    // earlier.
    EXPECT_EQ (parent->getChildren().getLast(), container.get());
    EXPECT_TRUE (container->isVisible());
    EXPECT_EQ (container->getBounds(), parent->getLocalBounds());
    EXPECT_EQ (overlay->getParentComponent(), container.get());
    EXPECT_TRUE (overlay->isVisible());
    EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (150, 125, 100, 50));
    // The coordinates function receives the parent, not the container.
    EXPECT_EQ (lastAskedParent, parent.get());
    EXPECT_EQ (overlay->getContainer(), container.get());

    // Stays on top of children added later.
    juce::Component later;
    parent->addAndMakeVisible (later);
    // A child added after placing must not end up above the container.
    EXPECT_EQ (parent->getChildren().getLast(), container.get());

    // getWeakReference refers to the container itself, and returns null when given null.
    EXPECT_EQ (Container::getWeakReference (container.get())->get(), container.get());
    EXPECT_EQ (Container::getWeakReference (nullptr), nullptr);
}

TEST_F (OverlayPlacerTest, DefaultCloseCallsTheExitFunctionOnceAndDeletesOnTheNextLoopTurn)
{
    const auto container = place (makeOptions());
    ASSERT_NE (container, nullptr);

    // Escape is consumed and starts closing, but the container must survive its own key handler.
    EXPECT_TRUE (container->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (record.exitCalls, 1);
    EXPECT_NE (container, nullptr) << "deleted inside its own key handler";

    // A second trigger while the deletion is pending.
    releaseMouseAt (*parent, { 5, 5 });
    // Neither the click on the container nor this second animateOut may call the exit function
    // again.
    container->animateOut();
    EXPECT_EQ (record.exitCalls, 1);

    // The deferred deletion runs here and removes both the container and the overlay, leaving the
    // parent with no children.
    test_support::dispatchPendingMessages();
    EXPECT_EQ (container, nullptr);
    EXPECT_TRUE (record.overlayDeleted);
    EXPECT_EQ (parent->getNumChildComponents(), 0);
    EXPECT_EQ (record.exitCalls, 1);
}

TEST_F (OverlayPlacerTest, ClosesOnlyOnTheTriggersItsModeAndPredicateAccept)
{
    enum class Predicate
    {
        none,
        refuses,
        accepts
    };
    enum class Trigger
    {
        clickOutside,
        clickOnOverlay,
        key
    };
    struct Case
    {
        const char* name;
        int closeMode;
        Predicate predicate;
        Trigger trigger;
        juce::KeyPress key;
        bool closes;
    };

    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    const auto escapeWith = [] (int modifiers)
    { return juce::KeyPress (juce::KeyPress::escapeKey, modifiers, 0); };
    const juce::KeyPress letter ('x');

    // In mode 1 only a click outside or a plain Escape closes, unless a predicate refuses it; an
    // accepting predicate also closes on other triggers, such as ctrl-x. In mode 0 nothing closes,
    // even when the predicate accepts.
    const Case cases[] = {
        { "click outside", 1, Predicate::none, Trigger::clickOutside, {}, true },
        { "click on the overlay", 1, Predicate::none, Trigger::clickOnOverlay, {}, false },
        { "Escape", 1, Predicate::none, Trigger::key, escape, true },
        { "ctrl-Escape", 1, Predicate::none, Trigger::key, escapeWith (juce::ModifierKeys::ctrlModifier),
          false },
        { "shift-Escape", 1, Predicate::none, Trigger::key, escapeWith (juce::ModifierKeys::shiftModifier),
          false },
        { "alt-Escape", 1, Predicate::none, Trigger::key, escapeWith (juce::ModifierKeys::altModifier),
          false },
        { "another key", 1, Predicate::none, Trigger::key, letter, false },
        { "refused click", 1, Predicate::refuses, Trigger::clickOutside, {}, false },
        { "refused Escape", 1, Predicate::refuses, Trigger::key, escape, false },
        { "accepted click", 1, Predicate::accepts, Trigger::clickOutside, {}, true },
        { "accepted ctrl-x", 1, Predicate::accepts, Trigger::key,
          juce::KeyPress ('x', juce::ModifierKeys::ctrlModifier, 0), true },
        { "mode 0, click outside", 0, Predicate::none, Trigger::clickOutside, {}, false },
        { "mode 0, Escape", 0, Predicate::none, Trigger::key, escape, false },
        { "mode 0, accepted click", 0, Predicate::accepts, Trigger::clickOutside, {}, false },
        { "mode 0, accepted key", 0, Predicate::accepts, Trigger::key, escape, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The fixture has a single record, so it is reset for each case.
        record = {};

        auto options = makeOptions();
        options.closeMode = c.closeMode;

        if (c.predicate != Predicate::none)
            options.closePredicate = [&c] (const juce::MouseEvent* event, const juce::KeyPress* key)
            {
                // The predicate receives the mouse event for clicks and the key for key presses,
                // never both at once.
                EXPECT_NE (event == nullptr, key == nullptr) << "exactly one of event and key";
                EXPECT_EQ (key != nullptr, c.trigger == Trigger::key);

                if (key != nullptr)
                {
                    EXPECT_EQ (*key, c.key);
                }

                // The predicate's answer decides the outcome, which is why 'accepted ctrl-x'
                // closes even though mode 1 alone would ignore that key.
                return c.predicate == Predicate::accepts;
            };

        const auto container = place (std::move (options));
        ASSERT_NE (container, nullptr);

        // keyPressed reports a key as used exactly when that key closes the overlay; a click near
        // the overlay's centre hits the overlay itself, while (5, 5) hits the container.
        if (c.trigger == Trigger::key)
            EXPECT_EQ (container->keyPressed (c.key), c.closes);
        else
            releaseMouseAt (*parent, c.trigger == Trigger::clickOnOverlay ? overlay->getBounds().getCentre()
                                                                          : juce::Point<int> (5, 5));

        EXPECT_EQ (record.exitCalls, c.closes ? 1 : 0);
        test_support::dispatchPendingMessages();
        // Only a case that closed has a deletion waiting to run.
        EXPECT_EQ (container == nullptr, c.closes);

        // Frees the container of each case that stayed open; for cases that closed the reference
        // is null, and deleting null does nothing.
        delete container.get();
    }
}

TEST_F (OverlayPlacerTest, ResizingTheParentPlacesTheOverlayAgain)
{
    const auto container = place (makeOptions());
    ASSERT_NE (container, nullptr);
    // Placing may ask for coordinates more than once, so the count is taken only after placing.
    const auto requestsAfterPlacing = coordinateRequests;

    // A resize asks the coordinates function again and refits the container and the overlay: (600
    // - 100) / 2 = 250 and (500 - 50) / 2 = 225.
    parent->setSize (600, 500);

    EXPECT_GT (coordinateRequests, requestsAfterPlacing);
    EXPECT_EQ (container->getBounds(), juce::Rectangle<int> (0, 0, 600, 500));
    EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (250, 225, 100, 50));
    // A resize, when a coordinates function is present, must not close the overlay.
    test_support::dispatchPendingMessages();
    EXPECT_NE (container, nullptr);
    EXPECT_EQ (record.exitCalls, 0);
}

TEST_F (OverlayPlacerTest, WithoutACoordinatesFunctionPlaceCallsNothingAndTheFirstResizeCloses)
{
    auto options = makeOptions();
    // Without a coordinates function, place must not throw, and the first resize closes the
    // overlay instead of placing it again.
    options.coordinatesFunction = nullptr;

    juce::WeakReference<Container> container;
    EXPECT_NO_THROW (container = place (std::move (options)));
    ASSERT_NE (container, nullptr);
    EXPECT_EQ (record.exitCalls, 0);

    parent->setSize (500, 300);
    EXPECT_EQ (record.exitCalls, 1);
    test_support::dispatchPendingMessages();
    EXPECT_EQ (container, nullptr);
}

TEST_F (OverlayPlacerTest, TopLevelCoordinatesKeepTheOverlayInPlaceWhenTheContentIsOffset)
{
    struct Case
    {
        const char* name;
        int kind;
        juce::AffineTransform contentTransform;
    };
    // An inContainer rectangle is used as given; an inTopLevel one must end up there in the top
    // level, whatever the content's offset or transform.
    const Case cases[] = {
        { "container space", OverlayPlacer::Coordinates::inContainer, {} },
        { "top-level space", OverlayPlacer::Coordinates::inTopLevel, {} },
        { "top-level space, scaled content", OverlayPlacer::Coordinates::inTopLevel,
          juce::AffineTransform::scale (0.5f) },
    };
    const juce::Rectangle<int> wanted (100, 80, 60, 40);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        juce::Component topLevel;
        topLevel.setSize (500, 400);
        topLevel.addAndMakeVisible (*parent);
        // The parent sits at (30, 20) in the top level, so the same rectangle differs between
        // top-level space and container space.
        parent->setBounds (30, 20, 400, 300);
        parent->setTransform (c.contentTransform);

        auto options = makeOptions();
        options.coordinatesFunction = [&] (juce::Component&)
        { return OverlayPlacer::Coordinates (wanted, c.kind); };
        const auto container = place (std::move (options));
        ASSERT_NE (container, nullptr);

        // Maps the overlay's own bounds into the top level, including any transform on the way.
        const auto inTopLevel = [&] { return topLevel.getLocalArea (overlay, overlay->getLocalBounds()); };

        if (c.kind == OverlayPlacer::Coordinates::inContainer)
        {
            EXPECT_EQ (overlay->getBounds(), wanted);
        }
        else
        {
            EXPECT_EQ (inTopLevel(), wanted);

            // Moving the content asks again, and the overlay stays where it was in the top level.
            parent->setTopLeftPosition (50, 10);
            EXPECT_EQ (inTopLevel(), wanted);
        }

        // Each case frees its container and detaches the fixture's parent before topLevel goes out
        // of scope.
        delete container.get();
        topLevel.removeChildComponent (parent.get());
    }
}

TEST_F (OverlayPlacerTest, WindowsGetTheOverlayOnTheirContentAndWithoutContentLeaveItWithTheCaller)
{
    juce::ResizableWindow window ("window", false);
    window.setSize (300, 200);
    std::unique_ptr<juce::Component> component = std::make_unique<RecordingOverlay> (record);

    // A window without content has no place for the container, so createContainer returns null and
    // the unique_ptr still holds the overlay.
    EXPECT_EQ (OverlayPlacer::createContainer (std::move (component), window, makeOptions()), nullptr);
    EXPECT_NE (component, nullptr);
    EXPECT_FALSE (record.overlayDeleted);

    juce::Component content;
    window.setContentNonOwned (&content, false);
    // Once content is set, the container goes onto the content instead of the window.
    auto* container = OverlayPlacer::createContainer (std::move (component), window, makeOptions());
    ASSERT_NE (container, nullptr);
    EXPECT_EQ (container->getParentComponent(), &content);

    // Placing a null overlay returns null and adds nothing to the parent.
    EXPECT_EQ (OverlayPlacer::place (nullptr, *parent, makeOptions()), nullptr);
    EXPECT_EQ (parent->getNumChildComponents(), 0);

    // createContainer returns a raw pointer, which the test deletes itself.
    delete container;
}

TEST_F (OverlayPlacerTest, AnimatedExitDeletesOnlyOnceTheAnimationHasFinished)
{
    struct Case
    {
        const char* name;
        Container::ExitAnimation animation;
        float finalAlpha;
        juce::Rectangle<int> finalBounds;
    };

    // Builds settings with a duration of 300 ms, then lets each case change one part of them.
    const auto animation = [] (auto&& adjust)
    {
        Container::ExitAnimation settings;
        // Long enough that one turn of the message loop does not finish it.
        settings.durationMs = 300;
        adjust (settings);
        return settings;
    };
    // Where makeOptions places the overlay inside the 400 x 300 parent.
    const juce::Rectangle<int> start (150, 125, 100, 50);

    // Each case changes one part: a fade keeps the bounds, a slide by (0, 60) moves (150, 125) to
    // (150, 185), and shrinking to 20 x 10 keeps the top left corner.
    const Case cases[] = {
        { "fade keeps the size", animation ([] (auto& a) { a.finalAlpha = 0.0f; }), 0.0f, start },
        { "slide",
          animation (
              [] (auto& a) {
                  a.offset = { 0, 60 };
              }),
          1.0f, start.translated (0, 60) },
        { "shrink",
          animation (
              [] (auto& a)
              {
                  a.finalWidth = 20;
                  a.finalHeight = 10;
              }),
          1.0f, start.withSize (20, 10) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        record = {};

        const auto container = place (makeOptions());
        ASSERT_NE (container, nullptr);
        container->setExitAnimation (c.animation);

        EXPECT_TRUE (container->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        EXPECT_EQ (record.exitCalls, 1) << "the exit function runs when closing starts";

        // After one turn of the message loop the animation is still running, so the container must
        // still exist.
        test_support::dispatchPendingMessages();
        EXPECT_NE (container, nullptr);

        // Dispatches messages until the animation ends and the container is deleted; the overlay's
        // destructor then records where it ended.
        ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return container == nullptr; }));
        EXPECT_EQ (record.exitCalls, 1);
        EXPECT_TRUE (record.overlayDeleted);
        EXPECT_FLOAT_EQ (record.alphaAtDeletion, c.finalAlpha);
        EXPECT_EQ (record.boundsAtDeletion, c.finalBounds);
    }
}

TEST_F (OverlayPlacerTest, ExitAnimationThatChangesNothingClosesAtOnce)
{
    const auto container = place (makeOptions());
    ASSERT_NE (container, nullptr);

    // A final size equal to the current one, with the other settings left at their defaults.
    Container::ExitAnimation unchanged;
    unchanged.finalWidth = overlay->getWidth();
    unchanged.finalHeight = overlay->getHeight();
    unchanged.durationMs = 300;
    container->setExitAnimation (unchanged);

    container->animateOut();
    // One turn of the loop is enough here, unlike for an animation that actually changes
    // something.
    test_support::dispatchPendingMessages();
    EXPECT_EQ (container, nullptr);
    EXPECT_EQ (record.exitCalls, 1);
}

TEST_F (OverlayPlacerTest, DeletingTheParentDeletesTheContainerAndOverlayInAnyState)
{
    enum class State
    {
        open,
        closing,
        animating
    };

    for (const auto state : { State::open, State::closing, State::animating })
    {
        SCOPED_TRACE (static_cast<int> (state));
        record = {};
        // A fresh parent for each case, because each case ends by deleting it.
        parent = std::make_unique<juce::Component>();
        parent->setSize (400, 300);

        const auto container = place (makeOptions());
        ASSERT_NE (container, nullptr);

        // With a fade set, animateOut starts an animation instead of only scheduling the deletion.
        if (state == State::animating)
        {
            Container::ExitAnimation fade;
            fade.finalAlpha = 0.0f;
            container->setExitAnimation (fade);
        }

        if (state != State::open)
            container->animateOut();

        // Deleting the parent must delete the container and overlay at once in every state, and
        // call the exit function exactly once, including in the open state that had not called it
        // yet.
        parent.reset();

        EXPECT_EQ (container, nullptr);
        EXPECT_TRUE (record.overlayDeleted);
        EXPECT_EQ (record.exitCalls, 1);

        // Whatever was pending for the container finds it gone.
        test_support::dispatchPendingMessages();
    }
}

TEST_F (OverlayPlacerTest, ContainerTakenOutOfItsParentByOtherCodeLeavesNoListenerBehind)
{
    const auto container = place (makeOptions());
    ASSERT_NE (container, nullptr);

    // Takes the container out of its parent without going through OverlayPlacer.
    parent->removeAllChildren();
    // Without a parent, the next resize of the one it listened to closes it.
    parent->setSize (500, 400);
    EXPECT_TRUE (test_support::dispatchMessagesUntil ([&] { return container == nullptr; }));
    EXPECT_TRUE (record.overlayDeleted);

    // The old parent must not call the deleted container when it goes.
    parent.reset();
    // The exit function ran once, at the resize, and destroying the old parent adds no further
    // call.
    EXPECT_EQ (record.exitCalls, 1);
}

TEST_F (OverlayPlacerTest, PaintFunctionDrawsBelowTheOverlayAndAboveTheParentsOtherChildren)
{
    const auto panelColour = juce::Colour (0xff232527);
    const auto contentColour = juce::Colour (0xff4f7fbf);
    const auto backdrop = juce::Colour (0x80000000);

    struct Panel : juce::Component, OverlayPlacer::Overlay
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff232527));
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font (15.0f));
            g.drawText ("Overlay", getLocalBounds().removeFromTop (40), juce::Justification::centred);
        }
    };
    struct Filled : juce::Component
    {
        explicit Filled (juce::Colour c) : colour (c) {}
        void paint (juce::Graphics& g) override { g.fillAll (colour); }
        juce::Colour colour;
    };

    juce::Component window;
    window.setSize (456, 300);
    Filled content (contentColour);
    window.addAndMakeVisible (content);
    content.setBounds (window.getLocalBounds());

    auto options = makeOptions();
    // Mode 0, so nothing closes the overlay while the test paints.
    options.closeMode = 0;
    options.coordinatesFunction = [] (juce::Component& p)
    { return OverlayPlacer::Coordinates (p.getLocalBounds().withSizeKeepingCentre (240, 200)); };
    // The backdrop fills the whole container, so everything outside the panel shows the backdrop
    // blended over what lies beneath.
    options.paintFunction = [backdrop] (Container& c, juce::Graphics& g) { g.fillAll (backdrop); };
    const auto container = OverlayPlacer::place (std::make_unique<Panel>(), content, std::move (options));
    ASSERT_NE (container, nullptr);

    // Added after the container, yet painted below it.
    Filled laterChild (juce::Colours::red);
    content.addAndMakeVisible (laterChild);
    laterChild.setBounds (0, 0, 40, 40);

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = test_support::paintToImage (window, scale);
        test_support::saveSnapshot (image, "OverlayPlacer-panel-x" + juce::String (scale, 0));

        // Converts logical points to image pixels; for example, (440, 290) at scale 2 becomes
        // (880, 580).
        const auto at = [scale] (int x, int y) { return juce::Point<int> (x, y) * (int)scale; };
        const auto dimmed = [backdrop] (juce::Colour below) { return below.overlaidWith (backdrop); };
        // (10, 10) is on the red child added later, which still gets the backdrop; (440, 290) is
        // plain content; (228, 200) is inside the 240 x 200 panel, which spans (108, 50) to (348,
        // 250), and lies below its 40-pixel text strip.
        EXPECT_TRUE (
            test_support::pixelNear (image, at (10, 10).x, at (10, 10).y, dimmed (juce::Colours::red)));
        EXPECT_TRUE (
            test_support::pixelNear (image, at (440, 290).x, at (440, 290).y, dimmed (contentColour)));
        EXPECT_TRUE (test_support::pixelNear (image, at (228, 200).x, at (228, 200).y, panelColour));
    }

    // Nothing closes this overlay, so the test deletes the container itself.
    delete container.get();
}
} // namespace
