/*
 * Mirrors the processor's bypass value onto the carrier, bands, resolution and mix tiles: each is
 * made inactive while bypassed and active otherwise. The constructor asks for one asynchronous
 * call, so the first state is applied once the tiles exist.
 */
#include "editor/tiles/BypassController.h"

#include "editor/tiles/BandsControlTile.h"
#include "editor/tiles/CarrierControlTile.h"
#include "editor/Editor.h"
#include "editor/tiles/MixControlTile.h"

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
