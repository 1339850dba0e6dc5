/*
 * Keeps one program-wide pointer to the main window's surface: each binding saves the pointer it
 * replaces and puts it back when destroyed, so bindings stack like scopes and mainWindow reads the
 * newest.
 */
#include "drawing/main_window.h"

#include <cassert>

#include "itemstack/runtime_error.h"

namespace drawonme {

namespace {
// Null before the first binding and again once the outermost binding ends.
DrawingSurface* g_mainWindow = nullptr;
}

DrawingSurface& mainWindow() {
    if (!g_mainWindow) {
        throw RuntimeError("There is no main window to draw on");
    }
    return *g_mainWindow;
}

MainWindowBinding::MainWindowBinding(DrawingSurface& surface) noexcept
    : m_surface(surface), m_previous(g_mainWindow) {
    g_mainWindow = &surface;
}

MainWindowBinding::~MainWindowBinding() {
    assert(g_mainWindow == &m_surface &&
           "main window bindings must end in the reverse order of their making");
    g_mainWindow = m_previous;
}

}  // namespace drawonme
