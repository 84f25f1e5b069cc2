/*
 * Keeps a gate's open state and passes its picture and outline to the attached display, or to a
 * shared one that draws nothing.
 */
#include "game/maps/MapGate.h"

namespace qm::maps {

MapGateDisplay& MapGate::View() const {
    static MapGateDisplay nothing;
    return Display ? *Display : nothing;
}

void MapGate::SetGate(bool opened) {
    _gateOpened = opened;
    View().SetSprite(opened ? spriteOpened : spriteClosed);
}

void MapGate::UpdateOutline(bool outline) {
    if (outline && !_gateOpened) return;
    View().SetOutlineEnabled(outline);
}

}  // namespace qm::maps
