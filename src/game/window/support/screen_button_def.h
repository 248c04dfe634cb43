// The one definition that every screen button shares: how far icon and text move while a
// button is held down, and the text colour of a disabled button. Read under the "Common"
// definition's "screenButtonDef".
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "game/window/support/window_def.h"

namespace Zorv {

struct ScreenButtonDef : public WindowDef {
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io) {
        io.Pt(u"offsetWhenPressed", offsetWhenPressed);
        io.Col(u"textColorWhenDisabled", textColorWhenDisabled);
    }

    // Not scaled by the interface scale.
    Point offsetWhenPressed;
    Color textColorWhenDisabled{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Zorv
