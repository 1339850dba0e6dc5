/*
 * Tests the binding of the process's main window. While no MainWindowBinding is alive, mainWindow
 * throws RuntimeError. A binding makes its surface the main window for as long as it lives. A
 * nested binding takes over and hands the outer surface back when it ends. Debug builds abort,
 * with a message containing "reverse order", when bindings end out of order.
 */
#include "drawing/main_window.h"

#include <gtest/gtest.h>

#include <optional>

#include "drawing/recording_surface.h"
#include "itemstack/runtime_error.h"

namespace drawonme {
namespace {

TEST(MainWindow, IsAnErrorWhileNoSurfaceIsBound) {
    EXPECT_THROW((void)mainWindow(), RuntimeError);
}

TEST(MainWindow, IsTheBoundSurfaceForTheBindingsLifetime) {
    RecordingSurface surface(641, 481);
    {
        const MainWindowBinding binding(surface);
        EXPECT_EQ(&mainWindow(), &surface);
    }
    EXPECT_THROW((void)mainWindow(), RuntimeError);
}

TEST(MainWindow, ASecondBindingTakesOverAndGivesTheFirstBackWhenItEnds) {
    RecordingSurface first(641, 481);
    RecordingSurface second(641, 481);
    const MainWindowBinding outer(first);
    {
        const MainWindowBinding inner(second);
        EXPECT_EQ(&mainWindow(), &second);
    }
    EXPECT_EQ(&mainWindow(), &first);
}

#ifndef NDEBUG
TEST(MainWindowDeathTest, BindingsEndingOutOfOrderAreCaught) {
    // outer is held in an optional so that it can be ended with reset while inner, bound after it,
    // is still alive.
    EXPECT_DEATH(
        {
            RecordingSurface first(641, 481);
            RecordingSurface second(641, 481);
            std::optional<MainWindowBinding> outer(std::in_place, first);
            const MainWindowBinding inner(second);
            outer.reset();
        },
        "reverse order");
}
#endif

}  // namespace
}  // namespace drawonme
