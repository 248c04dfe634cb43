// The root of the window tree: it covers the back buffer and holds one permanent child, the
// "ProxyTopLevelChild", under which the game attaches its screens and top-level windows.
// Neither consumes a click that no window under the cursor wanted.
#pragma once

#include "engine/window/window.h"

namespace Zorv {

class MainWindow : public Window {
public:
    MainWindow();
    ~MainWindow() override;

    // The proxy takes the main window's area (its children are laid out again).
    void OnAreaChanged() override;
    Window& GetProxyTopLevelChild() { return proxyTopLevelChild; }

private:
    Window proxyTopLevelChild;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern MainWindow* g_MainWindow;

}  // namespace Zorv
