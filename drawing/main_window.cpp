#include "drawing/main_window.h"

#include "itemstack/runtime_error.h"

namespace drawonme {

namespace {
DrawingSurface* g_mainWindow = nullptr;
}

DrawingSurface& mainWindow() {
    if (!g_mainWindow) {
        throw RuntimeError("There is no main window to draw on");
    }
    return *g_mainWindow;
}

MainWindowBinding::MainWindowBinding(DrawingSurface& surface) noexcept : m_previous(g_mainWindow) {
    g_mainWindow = &surface;
}

MainWindowBinding::~MainWindowBinding() {
    g_mainWindow = m_previous;
}

}  // namespace drawonme
