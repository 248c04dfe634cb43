// The layout the player tab's one-button windows share, read first in each of their
// definitions: the window's "area" and its button's "buttonInternals", and for a labelled
// button its "buttonIcon" and "buttonTextId". The windows of the diplomacy page (the toggles,
// go to war), the mission offer and the rows of the mission composition read it; each adds
// its own keys after it. Never written: a write reports "false".
#pragma once

#include "engine/archive/archive.h"
#include "engine/window/brush_ref.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_def.h"

namespace Zorv {

struct PlayerTabButtonRowDef : public Archivable {
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle area;
    ScreenButtonInternals buttonInternals;
};

struct PlayerTabButtonDef : public PlayerTabButtonRowDef {
    void ReadContents(Archive& archive) override;

    BrushRef buttonIcon;
    FixedString<256> buttonTextId;
};

}  // namespace Zorv
