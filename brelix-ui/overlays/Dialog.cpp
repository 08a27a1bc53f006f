#include "brelix-ui/overlays/Dialog.h"

#include "brelix-ui/lookandfeel/BrxLookAndFeel.h"

#include <cstdlib>

namespace brelix
{
namespace
{
// Margins of the content: 20 on either side, 10 above the title and below the buttons.
constexpr int sideMargin = 20;
constexpr int edgeMargin = 10;
constexpr int maximumButtonHeight = 21;
constexpr int minimumButtonWidth = 60;
// Buttons are this much narrower than the widest label needs, leaving a gap between them.
constexpr int buttonGap = 10;
// A height no message reaches, so the layout never cuts it.
constexpr float unlimitedHeight = 10000000.0f;

int valueOf (const juce::Component& button)
{
    return std::atoi (button.getComponentID().toRawUTF8());
}
} // namespace

Dialog::Dialog (juce::Component* targetComponent, juce::AttributedString titleText,
                juce::AttributedString messageText, int dialogKind)
    : Panel (targetComponent), title (std::move (titleText)), message (std::move (messageText)),
      kind (dialogKind)
{
}

Dialog::~Dialog()
{
    for (auto& button : buttons)
        button->removeListener (this);
}

juce::TextButton& Dialog::addButton (const juce::String& text, int value)
{
    auto& button = *buttons.emplace_back (std::make_unique<juce::TextButton> (text));
    button.setComponentID (juce::String (value));
    button.addListener (this);
    addAndMakeVisible (button);
    resized();
    return button;
}

juce::TextButton* Dialog::getButton (int index) const
{
    return juce::isPositiveAndBelow (index, buttons.size()) ? buttons[(size_t)index].get() : nullptr;
}

void Dialog::setExtraComponent (std::unique_ptr<juce::Component> component)
{
    extraComponent = std::move (component);

    if (extraComponent != nullptr)
        addAndMakeVisible (*extraComponent);

    resized();
}

juce::TextButton* Dialog::findDefaultButton() const
{
    juce::TextButton* best = nullptr;

    for (auto& button : buttons)
        if (best == nullptr || valueOf (*button) < valueOf (*best))
            best = button.get();

    return best;
}

int Dialog::getDefaultButtonValue() const
{
    const auto* button = findDefaultButton();
    return button != nullptr ? valueOf (*button) : -1;
}

const juce::TextLayout& Dialog::getTextLayout() const
{
    return messageLayout;
}

float Dialog::layoutTitle (int contentWidth)
{
    auto* toolkitLook = dynamic_cast<brxLookAndFeel*> (&getLookAndFeel());
    const auto icon = toolkitLook != nullptr ? toolkitLook->getDialogIcon (kind) : juce::Image();
    // Icons are bitmaps at twice their display size.
    const auto iconSpace = icon.isValid() ? icon.getWidth() / 2 + 3 : 3;

    // createLayout moves the lines so the leftmost starts at 0 and sizes the layout to their box.
    juce::TextLayout titleLayout;
    titleLayout.createLayout (title, (float)juce::jmax (contentWidth - iconSpace, 0), unlimitedHeight);
    return titleLayout.getHeight();
}

void Dialog::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto contentWidth = width > 2 * sideMargin ? width - 2 * sideMargin : 0;

    const auto inner = juce::jmax (height - 2 * edgeMargin, 0);
    const auto buttonHeight = juce::jmin (inner, maximumButtonHeight);
    const auto buttonY = inner - buttonHeight + edgeMargin;

    if (! buttons.empty())
    {
        auto widest = minimumButtonWidth;

        for (auto& button : buttons)
            widest = juce::jmax (
                widest, button->getLookAndFeel().getTextButtonWidthToFitText (*button, buttonHeight));

        // Each button is centred in an equal share of the content width, taken from the left.
        const auto count = (int)buttons.size();
        auto remaining = contentWidth;
        auto x = sideMargin;

        for (auto& button : buttons)
        {
            const auto share = juce::jmin (remaining, juce::roundToInt ((float)contentWidth / (float)count));
            button->setBounds (x + (share - widest) / 2 + buttonGap / 2, buttonY, widest - buttonGap,
                               buttonHeight);
            x += share;
            remaining -= share;
        }
    }

    messageLayout.createLayout (message, (float)contentWidth, unlimitedHeight);
    const auto messageHeight = juce::roundToInt (messageLayout.getHeight());
    textArea = { sideMargin, edgeMargin, contentWidth, messageHeight };

    titleHeight = layoutTitle (contentWidth);

    auto extraHeight = 0;

    if (extraComponent != nullptr)
    {
        const auto rowTop = inner - buttonHeight;
        extraHeight = extraComponent->getHeight();
        extraComponent->setTopLeftPosition (
            sideMargin, rowTop - juce::jmin (rowTop, extraHeight + edgeMargin) + edgeMargin);
    }

    // Title, message, the button row and the gaps between them, then the outer margins.
    auto newHeight = juce::roundToInt (titleHeight) + messageHeight + 30 + extraHeight + 40;
    auto newWidth = width;

    // Without a display (headless) nothing caps the size.
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (getScreenPosition()))
    {
        newHeight = juce::jmin (newHeight, display->userArea.getHeight());
        newWidth = juce::jmin (newWidth, display->totalArea.getWidth());
    }

    setSize (newWidth, newHeight);
}

void Dialog::paint (juce::Graphics& g)
{
    Panel::paint (g);

    juce::Rectangle<float> titleArea ((float)sideMargin, (float)edgeMargin, 0.0f, titleHeight);

    if (auto* toolkitLook = dynamic_cast<brxLookAndFeel*> (&getLookAndFeel()))
        titleArea = toolkitLook->drawDialogTitle (g, *this, kind, title);

    if (buttons.empty())
        return;

    const auto top = titleArea.getBottom();
    const auto bottom = (float)buttons.front()->getY();
    // The message was laid out for the text area's width, so it goes there, inside the margins.
    messageLayout.draw (
        g, { (float)textArea.getX(), top, (float)textArea.getWidth(), juce::jmax (bottom - top, 0.0f) });
}

void Dialog::parentHierarchyChanged()
{
    if (auto* button = findDefaultButton())
        button->toFront (true);
}

void Dialog::buttonClicked (juce::Button* button)
{
    dismiss (valueOf (*button));
}
} // namespace brelix
