#include "game/maps/MapPoint.h"

namespace qm::maps {

MapPointDisplay& MapPoint::View() const {
    static MapPointDisplay nothing;
    return Display ? *Display : nothing;
}

void MapPoint::SetPoint(bool enabled, bool active) {
    bool wasShown = _shown;
    _shown = enabled;
    View().SetShown(enabled);
    if (!enabled) return;
    // Becoming visible removes the outline first; the tint and outline below then win, so a point
    // shown as active ends up outlined.
    if (!wasShown) OnShown();
    float c = active ? 1.0f : kInactiveChannel;
    View().SetTint({c, c, c, 1.0f});
    UpdateOutline(active);
}

void MapPoint::UpdateOutline(bool outline) {
    if (Glow) View().SetGlowShown(outline);
    View().SetOutlineEnabled(outline);
}

void MapPoint::OnShown() {
    if (PointName) {
        std::string key = NameKey();
        if (View().HasTextKey(key)) View().SetNameKey(key);
    }
    UpdateOutline(false);
}

}  // namespace qm::maps
