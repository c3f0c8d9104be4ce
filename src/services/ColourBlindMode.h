#pragma once

namespace Pellmoor::Splashfin {

class UnitMaterialData;

// The colour-blind aid of the settings screen (stored under "colour_blind":
// 1 on, anything else off, off by default). While it is on the player's own
// toys wear a ring besides their colour, and the match dresses every duck in
// the colour-blind palette, whose colours stay apart under the common
// colour-vision deficiencies; the profile's chosen colour is not touched,
// only shown through its counterpart in that palette.
class ColourBlindMode {
public:
    ColourBlindMode() = delete;

    // The switch as stored (read every time: it is asked a few times per
    // match, never per frame).
    static bool IsEnabled();
    // Stores the switch and flushes the store.
    static void Enable(bool value);
    // What a catalogue colour looks like in a match: its colour-blind
    // counterpart while the aid is on (the colour itself when it has none),
    // the colour itself while off.
    static UnitMaterialData* InMatch(UnitMaterialData* colour);
};

}  // namespace Pellmoor::Splashfin
