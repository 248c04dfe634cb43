/*
 * Keeps the proxy, a member window, in the tree from the root's construction to its destruction
 * and gives it the root's area.
 */
#include "engine/window/main_window.h"

namespace Zorv {

MainWindow* g_MainWindow = nullptr;

MainWindow::MainWindow() : Window(u"MainWindow"), proxyTopLevelChild(u"ProxyTopLevelChild") {
    SetHandlesCursorPresses(false);
    proxyTopLevelChild.SetHandlesCursorPresses(false);
    AddChild(&proxyTopLevelChild);
}

MainWindow::~MainWindow() { RemoveChild(&proxyTopLevelChild); }

void MainWindow::OnAreaChanged() { proxyTopLevelChild.SetArea(GetArea()); }

}  // namespace Zorv
