#include "game/debug/game_debug_menu.h"

namespace Zorv {

GameDebugMenu::GameDebugMenu()
    : root(this, u"Root", u"Root"),
      windows(this, u"Windows", u"Windows"),
      showWindowAreas(u"Show Window Areas", false),
      showWindowStatus(u"Show Window Status", false),
      showBrushesUnderCursor(u"Show Brushes Under Cursor", false),
      showBrushesRendered(u"Show Brushes Rendered", false) {
    root.AddItem(&windows);
    windows.AddItem(&showWindowAreas);
    windows.AddItem(&showWindowStatus);
    windows.AddItem(&showBrushesUnderCursor);
    windows.AddItem(&showBrushesRendered);
    root.Activate();
}

}  // namespace Zorv
