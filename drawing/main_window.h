#pragma once

// The program has one main window, and code below the window (the tree's drawing) reaches
// its drawing surface by this program-wide name rather than through a parameter. Whoever
// hosts the main window (the real window, a replay, a test) binds its surface for as long as
// it lives.

#include "drawing/surface.h"

namespace drawonme {

// The main window's surface. Throws RuntimeError when no main window exists.
[[nodiscard]] DrawingSurface& mainWindow();

// Binds a surface as the main window's for the binding's lifetime; the previous binding, if
// any, comes back when this one ends. Bindings nest like scopes.
class MainWindowBinding {
  public:
    explicit MainWindowBinding(DrawingSurface& surface) noexcept;
    ~MainWindowBinding();
    MainWindowBinding(const MainWindowBinding&) = delete;
    MainWindowBinding& operator=(const MainWindowBinding&) = delete;

  private:
    DrawingSurface* m_previous;
};

}  // namespace drawonme
