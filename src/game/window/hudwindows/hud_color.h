// The in-game interface's colour table, as far as the window toolkit reads it: the list
// selection backdrop and border and the highlight text colour. Every colour is transparent
// black until the colour file is read.
#pragma once

#include "engine/render/color.h"

namespace Zorv {

class HUDColor {
public:
    HUDColor() = default;
    virtual ~HUDColor() = default;

    Color highlight{0.0f, 0.0f, 0.0f, 0.0f};
    Color normal{0.0f, 0.0f, 0.0f, 0.0f};
    Color textListSelectionBackdropColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color textListSelectionBorderColor{0.0f, 0.0f, 0.0f, 0.0f};
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern HUDColor* g_HUDColor;

}  // namespace Zorv
