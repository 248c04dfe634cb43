#include "game/debug/game_debug_menu.h"

namespace Zorv {

GameDebugMenu::GameDebugMenu()
    : root(this, u"Root", u"Root"),
      windows(this, u"Windows", u"Windows"),
      sound(this, u"Sound", u"Sound"),
      showWindowAreas(u"Show Window Areas", false),
      showWindowStatus(u"Show Window Status", false),
      showBrushesUnderCursor(u"Show Brushes Under Cursor", false),
      showBrushesRendered(u"Show Brushes Rendered", false),
      stopAllSounds(u"Stop all sounds", false) {
    root.AddItem(&windows);
    windows.AddItem(&showWindowAreas);
    windows.AddItem(&showWindowStatus);
    windows.AddItem(&showBrushesUnderCursor);
    windows.AddItem(&showBrushesRendered);
    root.AddItem(&sound);
    sound.AddItem(&stopAllSounds);
    root.Activate();
}

}  // namespace Zorv
