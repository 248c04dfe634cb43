/*
 * Keeps the single pointer to the installed look; Install swaps it and deletes nothing, so
 * ownership stays outside.
 */
#include "engine/window/window_impl.h"

namespace Zorv {

namespace {
WindowImpl* g_InstalledWindowImpl = nullptr;
}  // namespace

WindowImpl* WindowImpl::Get() { return g_InstalledWindowImpl; }

WindowImpl* WindowImpl::Install(WindowImpl* impl) {
    WindowImpl* previous = g_InstalledWindowImpl;
    g_InstalledWindowImpl = impl;
    return previous;
}

}  // namespace Zorv
