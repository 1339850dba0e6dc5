#pragma once

// Form1: the program's one main window, as the system sees it. It holds the quadtree over its
// client area, builds it when the window loads and runs one mouse cycle per mouse move: store
// a point while a button is held, clear, draw the whole tree, and draw in red the stored
// points in the 80 x 60 box centred on the cursor.
//
// Form1 knows only the drawing interface, so the same logic runs in the real window, in the
// headless replay and in tests. While a Form1 lives, its surface is the program's main window.

#include <cstdint>

#include "drawing/main_window.h"
#include "drawing/surface.h"
#include "itemstack/object.h"
#include "quadtree/quad_tree.h"

namespace drawonme {

class Form1 {
  public:
    explicit Form1(DrawingSurface& surface) noexcept : m_surface(surface), m_binding(surface) {}
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The tree, created on first use.
    [[nodiscard]] const Ref<QuadTree>& Qt();
    // Write by reference copy; Nothing is replaced by a new tree at the next use.
    void setQt(Ref<QuadTree> tree) noexcept { m_qt = std::move(tree); }

    // Builds the tree over the client area, with capacity 4.
    void Setup();
    // The handler of the window's Load event.
    void Form_Load();
    // The handler of the window's MouseMove event: one mouse cycle. Button is the sum of the
    // buttons held (left 1, right 2, middle 4); Shift is not used.
    void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float x, float y);
    // The lasting part of a mouse cycle: stores the point at (x, y) when a button is held.
    // The rest of the cycle (drawing and the query) changes only the picture, so a replay runs
    // this alone for every event but the last, and the last one whole.
    void storeMove(std::int16_t button, float x, float y);

    // The window's client area, fixed when the window is made: 641 x 481 pixels.
    static constexpr int kClientWidth = 641;
    static constexpr int kClientHeight = 481;
    static constexpr float kSearchHalfWidth = 40;
    static constexpr float kSearchHalfHeight = 30;
    static constexpr float kFoundRadius = 3;

  private:
    DrawingSurface& m_surface;
    MainWindowBinding m_binding;
    Ref<QuadTree> m_qt;
};

}  // namespace drawonme
