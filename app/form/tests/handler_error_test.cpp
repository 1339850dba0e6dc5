/*
 * Checks that handlerError runs the callable it is given and returns nothing when it finishes, or
 * the message of a thrown RuntimeError or std::bad_alloc, or "unknown error" for any other thrown
 * value.
 */
#include "app/form/handler_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "itemstack/runtime_error.h"

namespace drawonme {
namespace {

TEST(HandlerError, NothingWhenTheHandlerRunsToItsEnd) {
    bool ran = false;
    EXPECT_EQ(handlerError([&] { ran = true; }), std::nullopt);
    EXPECT_TRUE(ran);
}

TEST(HandlerError, TheMessageOfWhatTheHandlerThrew) {
    EXPECT_EQ(handlerError([] { throw RuntimeError("Type mismatch"); }), "Type mismatch");
    EXPECT_EQ(handlerError([] { throw std::bad_alloc(); }), std::bad_alloc().what());
    EXPECT_EQ(handlerError([] { throw 42; }), "unknown error");
}

}  // namespace
}  // namespace drawonme
