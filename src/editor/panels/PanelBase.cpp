#include "editor/panels/PanelBase.h"

#include "brelix-ui/widgets/LabelFunctions.h"
#include "editor/Palette.h"
#include "editor/Styling.h"
#include "editor/TextStyles.h"

#include <BinaryData.h>

#include <cmath>

namespace
{
// Frame geometry, in the editor's design units.
constexpr int headerHeight = 97;
// Tall enough for the Close-button layout in resized: a 34 spacer, the 34 button, the 42 footer
// row and a 20 bottom gap make 130, which leaves 9 for the growing spacer.
constexpr int footerHeight = 139;
constexpr int contentSideMargin = 50;
constexpr float cornerSize = 10.0f;
constexpr int closeButtonWidth = 97;
constexpr int closeButtonHeight = 34;
constexpr int makerLogoWidth = 104;
constexpr int footerRowHeight = 42;
constexpr int titleGap = 35;
constexpr int logoToTextGap = 16;
// Lowers the copyright line's text towards the logo's baseline.
constexpr int footerTextTopMargin = 14;
constexpr int footerBottomGap = 20;

constexpr int titleTextStyle = 6;
constexpr int buttonTextStyle = 7;

const juce::DropShadow panelShadow { Palette::black.withAlpha (0.15f), 20, { 0, 3 } };

juce::String copyrightLine()
{
    // VESKAR_BUILD_YEAR comes from the build: the year the release was made, not the one it runs in.
    return juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 ")) + juce::String (VESKAR_BUILD_YEAR) + " Brelix";
}

juce::FlexItem spacer (float height)
{
    return juce::FlexItem().withHeight (height);
}

// Takes a share of the leftover space, so one of these on each side of a group centres that group,
// as in the footer row.
juce::FlexItem growingSpacer()
{
    return juce::FlexItem().withFlex (1.0f);
}
} // namespace

PanelBase::PanelBase (bool showCloseButton) : dropShadower (panelShadow)
{
    headerLogo.setIcon (brelix::Icon (BinaryData::veskar_logo_svg), false);
    styleLabel (title, Palette::amber, TextStyles::get()[titleTextStyle]);
    makerLogo.setIcon (brelix::Icon (BinaryData::brelixLogo_svg), true);
    styleLabel (footer);
    footer.setText (copyrightLine(), juce::dontSendNotification);
    dropShadower.setOwner (this);

    addAndMakeVisible (headerLogo);
    // Added hidden, so resized leaves the title and its gaps out until a concrete panel makes it
    // visible.
    addChildComponent (title);
    addAndMakeVisible (makerLogo);
    addAndMakeVisible (footer);

    configureHideButton (showCloseButton, "Close", {});
}

PanelBase::~PanelBase() = default;

void PanelBase::configureHideButton (bool visible, const juce::String& text, std::function<void()> onHide)
{
    closeButton.onClick = [this, onHide = std::move (onHide)]
    {
        // onHide may close the container, and with it this panel and this function: keep what is
        // needed afterwards on the stack.
        const auto hide = onHide;
        // The weak reference turns null if the container is deleted during hide(), and animateOut
        // is then skipped.
        const juce::WeakReference<brelix::OverlayPlacer::Container> container (getContainer());

        if (hide)
            hide();

        if (container != nullptr)
            container->animateOut();
    };

    closeButton.setButtonText (text);
    closeButton.setVisible (visible);
    closeButton.setEnabled (true);
    addChildComponent (closeButton);

    // Showing or hiding the button changes the footer column, so a visible panel is laid out again
    // now, while a hidden one is laid out by its next resized().
    if (isVisible())
        resized();
}

void PanelBase::paint (juce::Graphics& g)
{
    g.setColour (Palette::panelBackground.overlaidWith (Palette::white.withAlpha ((juce::uint8)0x0d)));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerSize);

    // The content band is flat, so header and footer keep the lighter shade at the rounded corners.
    g.setColour (Palette::panelBackground);
    // Both clamps keep the band height at zero or more: at a height of 500 it is 500 - 97 - 139 =
    // 264, and at 200 it would be -36 and becomes 0.
    g.fillRect (0, headerHeight, getWidth(),
                juce::jmax (0, juce::jmax (0, getHeight() - headerHeight) - footerHeight));
}

void PanelBase::resized()
{
    juce::FlexBox content;
    content.flexDirection = juce::FlexBox::Direction::column;

    if (title.isVisible())
    {
        content.items.add (spacer (titleGap));
        content.items.add (juce::FlexItem (title).withHeight (title.getFont().getHeight()));
        content.items.add (spacer (titleGap));
    }

    // Must stay the last item, because its bounds after layout become the area passed to
    // layoutContent.
    content.items.add (growingSpacer());

    juce::FlexBox footerRow;
    footerRow.flexDirection = juce::FlexBox::Direction::row;
    footerRow.items.add (growingSpacer());
    footerRow.items.add (juce::FlexItem (makerLogo).withWidth (makerLogoWidth));
    footerRow.items.add (juce::FlexItem().withWidth (logoToTextGap));
    // Exactly as wide as its text, so the logo, the gap and the text form one group that the two
    // growing spacers centre.
    footerRow.items.add (juce::FlexItem (footer)
                             .withWidth ((float)brelix::getLabelTextWidth (footer))
                             .withMargin ({ footerTextTopMargin, 0, 0, 0 }));
    footerRow.items.add (growingSpacer());

    juce::FlexBox footerColumn;
    footerColumn.flexDirection = juce::FlexBox::Direction::column;

    if (closeButton.isVisible())
    {
        footerColumn.items.add (spacer (closeButtonHeight));
        footerColumn.items.add (juce::FlexItem (closeButton)
                                    .withWidth (closeButtonWidth)
                                    .withHeight (closeButtonHeight)
                                    .withAlignSelf (juce::FlexItem::AlignSelf::center));
        footerColumn.items.add (growingSpacer());
        footerColumn.items.add (juce::FlexItem (footerRow).withHeight (footerRowHeight));
        footerColumn.items.add (spacer (footerBottomGap));
    }
    else
    {
        // Without the button, the footer row is centred vertically, with (139 - 42) / 2 = 48.5
        // above and below it.
        footerColumn.items.add (growingSpacer());
        footerColumn.items.add (juce::FlexItem (footerRow).withHeight (footerRowHeight));
        footerColumn.items.add (growingSpacer());
    }

    juce::FlexBox frame;
    frame.flexDirection = juce::FlexBox::Direction::column;
    frame.items.add (juce::FlexItem (headerLogo).withHeight (headerHeight));
    frame.items.add (
        juce::FlexItem (content).withFlex (1.0f).withMargin ({ 0, contentSideMargin, 0, contentSideMargin }));
    frame.items.add (juce::FlexItem (footerColumn).withHeight (footerHeight));
    // Nested flexboxes are laid out within their items' bounds, so the content column's items get
    // positions in the panel's own coordinates.
    frame.performLayout (getLocalBounds());

    layoutContent (content.items.getLast().currentBounds.toNearestInt());
}

int PanelBase::PanelButton::getWidthToFitText (const juce::String& text, int height)
{
    // Adds the height to the text width as padding: text 30.2 wide at height 22 gives ceil(30.2) +
    // 22 = 53.
    return (int)std::ceil (TextStyles::get()[buttonTextStyle].getStringWidthFloat (text)) + height;
}

void PanelBase::PanelButton::paint (juce::Graphics& g)
{
    const bool outlined = isColourSpecified (textColourOnId);
    // The 1-pixel outline is stroked along a path inset by 1, so the stroke stays inside the
    // button's bounds.
    const float inset = outlined ? 1.0f : 0.0f;
    // isEnabled() is also false while the parent is disabled.
    const float alphaFactor = isEnabled() ? 1.0f : 0.5f;

    const auto scaled = [alphaFactor] (juce::Colour colour)
    {
        // While the button is disabled, this halves each colour's alpha, so 204 becomes 102; the
        // clamp keeps the result within a byte.
        return colour.withAlpha (
            (juce::uint8)juce::jmin (255, juce::roundToInt (colour.getAlpha() * alphaFactor)));
    };

    juce::Path outline;
    outline.addRoundedRectangle (inset, inset, juce::jmax (0.0f, (float)getWidth() - 2.0f * inset),
                                 juce::jmax (0.0f, (float)getHeight() - 2.0f * inset), 3.0f);

    g.setColour (scaled (Palette::white30));
    g.fillPath (outline);

    g.setColour (scaled (Palette::white80));
    g.setFont (TextStyles::get()[buttonTextStyle]);
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, true);

    if (outlined)
    {
        g.setColour (findColour (textColourOnId));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }
}
