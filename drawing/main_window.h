#pragma once

// The program has one main window, and the tree's Draw reaches its drawing surface by this
// program-wide name rather than through a parameter. Whoever hosts the main window (the real
// window, a replay) binds its surface for as long as it lives. Code that has a surface at hand
// draws on it directly (QuadTree::draw) and binds nothing.

#include "drawing/surface.h"

namespace drawonme {

// The main window's surface: the newest binding's. Throws RuntimeError when none is bound.
[[nodiscard]] DrawingSurface& mainWindow();

// Binds a surface as the main window's for the binding's lifetime. A second binding while one
// lives is allowed and takes over (a form made inside another's lifetime, as tests do); the
// previous one comes back when it ends. Bindings therefore nest like scopes and must end in
// the reverse order of their making: ending one that is not the newest is a programming error,
// caught by an assertion.
class MainWindowBinding {
  public:
    explicit MainWindowBinding(DrawingSurface& surface) noexcept;
    ~MainWindowBinding();
    MainWindowBinding(const MainWindowBinding&) = delete;
    MainWindowBinding& operator=(const MainWindowBinding&) = delete;

  private:
    [[maybe_unused]] DrawingSurface& m_surface;  // read only by the assertion of the ending order
    DrawingSurface* m_previous;
};

}  // namespace drawonme
