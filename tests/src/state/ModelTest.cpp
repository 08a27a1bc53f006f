/*
 * Checks that Model's preferences persist in a settings file between instances. A value written in
 * one Model is read by the next one built, clearing the optional editor height removes it from the
 * file, and a write through the Value object is saved just like one through setValue. Each scope
 * delivers pending messages before its Model is destroyed, because the write to the file happens
 * through the message loop.
 */
#include "state/Model.h"

#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

TEST (Model, PreferencesRoundTripThroughTheSettingsFile)
{
    const test_support::TemporaryHome home;

    {
        Model model (nullptr);
        EXPECT_EQ (model.tree.getType(), juce::Identifier ("MODEL"));
        EXPECT_FALSE (model.tooltipWindow.get());
        EXPECT_FALSE (model.customDefaultEditorHeight.get().has_value());

        model.tooltipWindow.setValue (true);
        model.customDefaultEditorHeight.setValue (720);
        test_support::dispatchPendingMessages(); // model -> settings -> file
    }

    {
        Model model (nullptr);
        EXPECT_TRUE (model.tooltipWindow.get());
        EXPECT_EQ (model.customDefaultEditorHeight.get(), std::optional<int> (720));

        model.customDefaultEditorHeight.setValue (std::nullopt);
        test_support::dispatchPendingMessages();
    }

    // A third Model shows that the tooltip setting outlived the height's removal.
    Model model (nullptr);
    EXPECT_TRUE (model.tooltipWindow.get());
    EXPECT_FALSE (model.customDefaultEditorHeight.get().has_value());
}

TEST (Model, ChangesMadeThroughTheValueObjectReachTheFile)
{
    const test_support::TemporaryHome home;

    {
        Model model (nullptr);
        model.tooltipWindow.getValueObject() = true; // how a toggle button writes it
        test_support::dispatchPendingMessages();
    }

    Model model (nullptr);
    EXPECT_TRUE (model.tooltipWindow.get());
}
