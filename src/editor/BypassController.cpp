/*
 * Enables the carrier, bands, resolution and mix tiles only while the processor is not bypassed. A
 * callback on the bypass value passes each new state to bypassChanged, and the constructor
 * requests one call for the starting state.
 */
#include "editor/BypassController.h"

#include "editor/BandsControlTile.h"
#include "editor/CarrierControlTile.h"
#include "editor/Editor.h"
#include "editor/MixControlTile.h"

BypassController::BypassController (Editor& editorToUse)
    : editor (editorToUse), callback (editorToUse.getProcessor().getBypassValue(),
                                      [this] (const bool& bypassed) { bypassChanged (bypassed); })
{
    callback.triggerAsyncCall();
}

void BypassController::bypassChanged (bool bypassed)
{
    editor.getCarrierControlTile().setActive (! bypassed);
    editor.getBandsControlTile().setActive (! bypassed);
    editor.getResolutionControlTile().setActive (! bypassed);
    editor.getMixControlTile().setActive (! bypassed);
}
