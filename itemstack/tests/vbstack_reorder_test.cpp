/*
 * Tests VBSTack's reordering operations, Remove, Insert and Sort, and the static Clamp. Most tests
 * are tables of rows, each run on a freshly built stack and checked item by item against an
 * expected list. Error rows first take a Snapshot of the stack and an object's reference count,
 * then check both after the refused call, so a failing operation must leave everything as it was.
 * Sort is checked three ways: against fixed orders, against a reference exchange sort on random
 * numbers of mixed widths, and for refusal when items do not compare. Tests on the
 * VBSTackReorderObjects fixture also get its check that no Counted object is left alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "itemstack/tests/test_support.h"
#include "itemstack/vbstack.h"

namespace drawonme {
namespace {

using testing::Counted;
using testing::hasShape;
using ::testing::HasSubstr;
using testing::integer;
using testing::itemsOf;
using testing::longValue;
using testing::runtimeErrorOf;
using testing::same;
using testing::sameItems;
using testing::Shape;
using testing::Snapshot;
using testing::stackOf;
using testing::text;
using testing::unchanged;

// Checks that no Counted object outlives a test.
class VBSTackReorderObjects : public testing::LiveObjects {};

// Wraps each 32-bit value as a Long Variant, in the given order, for building both stacks and
// expected lists.
std::vector<Variant> longs(std::initializer_list<std::int32_t> values) {
    std::vector<Variant> items;
    for (std::int32_t value : values) {
        items.push_back(longValue(value));
    }
    return items;
}

// Each row starts from 10, 20, 30, 40 and removes one index. The expected list is that stack with
// the item gone and the later items shifted down one place, and the count drops to 3. Remove
// returns Empty instead of the removed item. Indexes of other kinds are converted before use, so a
// Double or Empty selects a slot just as a Long does.
TEST(VBSTackRemove, ClosesTheGapAndReturnsEmpty) {
    struct Row {
        Variant index;
        std::vector<Variant> expected;
    };
    const std::vector<Row> rows = {
        {longValue(0), longs({20, 30, 40})}, {longValue(1), longs({10, 30, 40})},
        {integer(2), longs({10, 20, 40})},   {longValue(3), longs({10, 20, 30})},
        {Variant(2.6), longs({10, 20, 30})},  // converts to 3
        {Variant(), longs({20, 30, 40})},     // converts to 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index.describe());
        const auto stack = stackOf(longs({10, 20, 30, 40}));
        EXPECT_TRUE(stack->Remove(row.index).isEmpty());
        EXPECT_TRUE(hasShape(*stack, Shape::Holding, 3));
        EXPECT_TRUE(sameItems(itemsOf(*stack), row.expected));
    }
}

// Removing the only item gives the emptied shape, not the never-used one, and the leftover slot
// reads back Empty. The live count of 0 shows that the Counted object was released rather than
// left behind in that slot.
TEST_F(VBSTackReorderObjects, RemoveOfTheLastItemLeavesTheSpareSlot) {
    VBSTack stack;
    stack.Push(Variant(makeRef<Counted>()));
    EXPECT_TRUE(stack.Remove(longValue(0)).isEmpty());
    EXPECT_TRUE(hasShape(stack, Shape::Emptied));
    EXPECT_TRUE(stack.GetItem(longValue(0)).isEmpty());
    EXPECT_EQ(Counted::live(), 0);
}

// Each of the three objects is held by the test's vector and by the stack, so each has 2
// references. After removing index `removed`, only that object drops to 1. Leaving the inner block
// destroys the stack, after which all three must be back to exactly 1.
TEST_F(VBSTackReorderObjects, RemoveReleasesOnlyTheRemovedObject) {
    std::vector<Ref<Counted>> objects = {makeRef<Counted>(0), makeRef<Counted>(1),
                                         makeRef<Counted>(2)};
    for (std::int32_t removed = 0; removed < 3; ++removed) {
        SCOPED_TRACE(removed);
        {
            const auto stack =
                stackOf({Variant(objects[0]), Variant(objects[1]), Variant(objects[2])});
            (void)stack->Remove(longValue(removed));
            for (std::int32_t i = 0; i < 3; ++i) {
                EXPECT_EQ(objects[static_cast<std::size_t>(i)]->refCount(), i == removed ? 1U : 2U);
            }
        }
        for (const auto& object : objects) {
            EXPECT_EQ(object->refCount(), 1U);
        }
    }
}

// Inserting 99 into 10, 20, 30 puts 99 at the index and shifts the later items up one. Index 3
// equals the count and appends at the end. So Insert accepts 0 to count, while Remove accepts only
// 0 to count - 1.
TEST(VBSTackInsert, OpensAGapAtTheIndex) {
    struct Row {
        Variant index;
        std::vector<Variant> expected;
    };
    const std::vector<Row> rows = {
        {longValue(0), longs({99, 10, 20, 30})}, {longValue(1), longs({10, 99, 20, 30})},
        {integer(2), longs({10, 20, 99, 30})},   {longValue(3), longs({10, 20, 30, 99})},
        {Variant(0.5), longs({99, 10, 20, 30})},  // converts to 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index.describe());
        const auto stack = stackOf(longs({10, 20, 30}));
        stack->Insert(longValue(99), row.index);
        EXPECT_TRUE(hasShape(*stack, Shape::Holding, 4));
        EXPECT_TRUE(sameItems(itemsOf(*stack), row.expected));
    }
}

// A stack with no slot array still accepts index 0 and becomes a one-item stack.
TEST(VBSTackInsert, IntoAnEmptyStackGivesTheSingleItem) {
    VBSTack neverUsed;
    neverUsed.Insert(longValue(99), longValue(0));
    EXPECT_TRUE(hasShape(neverUsed, Shape::Holding, 1));
    EXPECT_TRUE(sameItems(itemsOf(neverUsed), longs({99})));

    // On an emptied stack the spare slot becomes slot 0, whatever SetItem left in it.
    VBSTack emptied;
    emptied.Free();
    emptied.SetItem(longValue(0), text("spare"));
    emptied.Insert(longValue(99), longValue(0));
    EXPECT_TRUE(hasShape(emptied, Shape::Holding, 1));
    EXPECT_TRUE(sameItems(itemsOf(emptied), longs({99})));
}

// Insert stores the object itself: slot 1 reads back the same pointer, and the reference count
// goes from 1 (the test) to 2. The Longs after index 1 shift up, giving 1, object, 2.
TEST_F(VBSTackReorderObjects, InsertSharesAnObjectItem) {
    auto object = makeRef<Counted>();
    const auto stack = stackOf(longs({1, 2}));
    stack->Insert(Variant(object), longValue(1));
    EXPECT_EQ(stack->GetItem(longValue(1)).objectOrNull(), object.get());
    EXPECT_EQ(object->refCount(), 2U);
    EXPECT_TRUE(sameItems(itemsOf(*stack), {longValue(1), Variant(object), longValue(2)}));
}

// Each row builds a stack in one of three shapes and tries one bad Remove or Insert. It then
// requires a run-time error whose message holds the given text, an unchanged snapshot and an
// unchanged reference count. The object is both an item of the Holding stack and the value being
// inserted. Range errors and conversion errors differ: a string, Nothing or object index gives
// Type mismatch, while NaN or 1e10 gives Overflow. True converts to -1 and is out of range for
// Insert.
TEST_F(VBSTackReorderObjects, RemoveAndInsertRefuseABadIndexAndChangeNothing) {
    auto object = makeRef<Counted>();
    enum class Start { NeverUsed, Emptied, Holding };
    struct Row {
        const char* name;
        Start start;
        bool insert;
        Variant index;
        const char* message;
    };
    const std::vector<Row> rows = {
        {"Remove below", Start::Holding, false, longValue(-1), "out of range"},
        {"Remove at count", Start::Holding, false, longValue(3), "out of range"},
        {"Remove past count", Start::Holding, false, longValue(1000), "out of range"},
        {"Remove rounding to count", Start::Holding, false, Variant(2.6), "out of range"},
        {"Remove from a new stack", Start::NeverUsed, false, longValue(0), "out of range"},
        {"Remove from an emptied stack", Start::Emptied, false, longValue(0), "out of range"},
        {"Remove at a string", Start::Holding, false, text("1"), "Type mismatch"},
        {"Remove at NaN", Start::Holding, false, Variant(std::numeric_limits<double>::quiet_NaN()),
         "Overflow"},
        {"Remove at an object", Start::Holding, false, Variant(object), "Type mismatch"},
        {"Insert below", Start::Holding, true, longValue(-1), "out of range"},
        {"Insert past count", Start::Holding, true, longValue(4), "out of range"},
        {"Insert into a new stack at 1", Start::NeverUsed, true, longValue(1), "out of range"},
        {"Insert into an emptied stack at 1", Start::Emptied, true, longValue(1), "out of range"},
        {"Insert at True", Start::Holding, true, Variant::boolean(true), "out of range"},
        {"Insert at a string", Start::Holding, true, text("0"), "Type mismatch"},
        {"Insert at 1e10", Start::Holding, true, Variant(1e10), "Overflow"},
        {"Insert at Nothing", Start::Emptied, true, Variant::nothing(), "Type mismatch"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VBSTack stack;
        // The emptied start writes "spare" into the spare slot, so unchanged can tell whether a
        // refused call touched it.
        if (row.start == Start::Emptied) {
            stack.Free();
            stack.SetItem(longValue(0), text("spare"));
        } else if (row.start == Start::Holding) {
            // Holding starts as 10, object, 30, joined onto a new stack. Its count is 3, so Remove
            // accepts 0 to 2 and Insert accepts 0 to 3.
            stack.Concat(*stackOf({longValue(10), Variant(object), longValue(30)}));
        }
        const Snapshot before(stack);
        // Read before the call, so that a refused Insert or Remove that takes or drops a reference
        // shows up as a changed count.
        const unsigned objectCount = object->refCount();
        const std::string message = runtimeErrorOf([&] {
            if (row.insert) {
                stack.Insert(Variant(object), row.index);
            } else {
                (void)stack.Remove(row.index);
            }
        });
        EXPECT_THAT(message, HasSubstr(row.message));
        EXPECT_TRUE(unchanged(stack, before));
        EXPECT_EQ(object->refCount(), objectCount);
    }
}

// Remove and Insert at both ends, across several growth steps of the slot array.
TEST(VBSTackRemoveInsert, WorkAtBothEndsAtEverySize) {
    // For each n, the Longs 0 to n - 1 get "first" inserted at 0 and "last" at n + 1, which is the
    // count after the first insert. Both are then removed from the ends, and a model vector gets
    // the same edits. With n = 0 the removals empty the stack again, which must give the emptied
    // shape.
    for (std::int32_t n = 0; n <= 40; ++n) {
        SCOPED_TRACE("size " + std::to_string(n));
        std::vector<Variant> model;
        for (std::int32_t i = 0; i < n; ++i) {
            model.push_back(longValue(i));
        }
        const auto stack = stackOf(model);
        stack->Insert(text("first"), longValue(0));
        stack->Insert(text("last"), longValue(n + 1));
        model.insert(model.begin(), text("first"));
        model.push_back(text("last"));
        ASSERT_TRUE(sameItems(itemsOf(*stack), model));
        (void)stack->Remove(longValue(n + 1));
        (void)stack->Remove(longValue(0));
        model.erase(model.begin());
        model.pop_back();
        ASSERT_TRUE(sameItems(itemsOf(*stack), model));
        ASSERT_TRUE(n > 0 ? hasShape(*stack, Shape::Holding, n) : hasShape(*stack, Shape::Emptied));
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The rows fix the order Sort uses. Numbers of every width compare by value. True counts as -1,
// and False and Empty as 0, among numbers. NaNs go after every number and keep their relative
// order. Strings compare by bytes, so "B" comes before "a". Empty compares as the empty string
// among strings, and two Empties compare without error. Sorting keeps the count and the Holding
// shape.
TEST(VBSTackSort, PutsTheItemsInAscendingOrder) {
    struct Row {
        const char* name;
        std::vector<Variant> items;
        std::vector<Variant> expected;
    };
    const std::vector<Row> rows = {
        {"three numbers", longs({3, 1, 2}), longs({1, 2, 3})},
        {"one item", longs({7}), longs({7})},
        {"sorted", longs({1, 2, 3, 4}), longs({1, 2, 3, 4})},
        {"reversed", longs({4, 3, 2, 1, 0, -1}), longs({-1, 0, 1, 2, 3, 4})},
        {"duplicates", longs({2, 1, 2, 1}), longs({1, 1, 2, 2})},
        {"mixed widths",
         {Variant(2.5), integer(-3), Variant(0.25F), longValue(100000)},
         {integer(-3), Variant(0.25F), Variant(2.5), longValue(100000)}},
        {"Booleans among numbers (True is -1)",
         {longValue(1), Variant::boolean(false), Variant::boolean(true), longValue(-2)},
         {longValue(-2), Variant::boolean(true), Variant::boolean(false), longValue(1)}},
        {"Empty among numbers is 0",
         {longValue(1), Variant(), Variant(-0.5)},
         {Variant(-0.5), Variant(), longValue(1)}},
        {"infinities",
         {Variant(std::numeric_limits<double>::infinity()), longValue(0),
          Variant(-std::numeric_limits<float>::infinity())},
         {Variant(-std::numeric_limits<float>::infinity()), longValue(0),
          Variant(std::numeric_limits<double>::infinity())}},
        {"NaNs after every number, in their order",
         {Variant(kNaN), longValue(1), Variant(std::numeric_limits<float>::quiet_NaN()),
          Variant(-std::numeric_limits<double>::infinity()), longValue(0)},
         {Variant(-std::numeric_limits<double>::infinity()), longValue(0), longValue(1),
          Variant(kNaN), Variant(std::numeric_limits<float>::quiet_NaN())}},
        {"strings by their bytes",
         {text("b"), text("a"), text("B"), text(""), text("ab")},
         {text(""), text("B"), text("a"), text("ab"), text("b")}},
        {"Empty among strings is the empty string",
         {text("b"), Variant(), text(""), text("a")},
         {Variant(), text(""), text("a"), text("b")}},
        {"only Empty", {Variant(), Variant()}, {Variant(), Variant()}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto stack = stackOf(row.items);
        stack->Sort();
        EXPECT_TRUE(sameItems(itemsOf(*stack), row.expected));
        EXPECT_TRUE(hasShape(*stack, Shape::Holding, static_cast<std::int32_t>(row.items.size())));
    }
}

// In each row, some items tie in value but differ in kind, so the expected list shows that ties
// keep their input order. In the first row the Long 2 stays before the Integer 2, and in the
// second the Integer stays first. The fourth row ties 0.0, -0.0, Empty and False at zero. The last
// row ties Empty with the empty string and keeps Empty ahead.
TEST(VBSTackSort, KeepsTheOrderOfEqualItems) {
    struct Row {
        std::vector<Variant> items;
        std::vector<Variant> expected;
    };
    const std::vector<Row> rows = {
        {{longValue(2), integer(2), longValue(1)}, {longValue(1), longValue(2), integer(2)}},
        {{integer(2), longValue(2), longValue(1)}, {longValue(1), integer(2), longValue(2)}},
        {{Variant(2.0), longValue(3), Variant(2.0F), integer(2), longValue(2)},
         {Variant(2.0), Variant(2.0F), integer(2), longValue(2), longValue(3)}},
        {{Variant(0.0), Variant(-0.0F), Variant(), integer(-1), Variant::boolean(false)},
         {integer(-1), Variant(0.0), Variant(-0.0F), Variant(), Variant::boolean(false)}},
        {{Variant::boolean(true), integer(-1), longValue(-1), Variant(-1.0)},
         {Variant::boolean(true), integer(-1), longValue(-1), Variant(-1.0)}},
        {{text("x"), Variant(), text(""), text("x")}, {Variant(), text(""), text("x"), text("x")}},
    };
    for (const Row& row : rows) {
        const auto stack = stackOf(row.items);
        stack->Sort();
        EXPECT_TRUE(sameItems(itemsOf(*stack), row.expected));
    }
}

// Sort on a never-used or an emptied stack keeps the shape and leaves the value written into the
// spare slot where it is.
TEST(VBSTackSort, LeavesEmptyStacksAsTheyAre) {
    VBSTack neverUsed;
    neverUsed.Sort();
    EXPECT_TRUE(hasShape(neverUsed, Shape::NeverUsed));

    VBSTack emptied;
    emptied.Free();
    emptied.SetItem(longValue(0), text("spare"));
    emptied.Sort();
    EXPECT_TRUE(hasShape(emptied, Shape::Emptied));
    EXPECT_TRUE(same(emptied.GetItem(longValue(0)), text("spare")));
}

// An object does not compare with anything, yet a one-item Sort must succeed and keep the object,
// with no reference left over for the fixture to find.
TEST_F(VBSTackReorderObjects, SortOfASingleObjectComparesNothing) {
    auto object = makeRef<Counted>();
    const auto stack = stackOf({Variant(object)});
    stack->Sort();
    EXPECT_TRUE(sameItems(itemsOf(*stack), {Variant(object)}));
}

// The exchange sort that Sort must agree with: count passes over all adjacent pairs,
// swapping a pair only when the left item is strictly greater.
void exchangeSort(std::vector<Variant>& items) {
    // items.size() passes are enough: each pass carries the largest item not yet in place up to
    // its final position. Swapping only when the left item is strictly greater never moves an item
    // past an equal one, so this is the stable reference order.
    for (std::size_t pass = 0; pass < items.size(); ++pass) {
        for (std::size_t j = 0; j + 1 < items.size(); ++j) {
            if (greaterThan(items[j], items[j + 1])) {
                std::swap(items[j], items[j + 1]);
            }
        }
    }
}

// Twenty seeded runs of up to 150 items draw values from -4 to 4. Each value is stored as an
// Integer, a Long, a Single half, a Double quarter, a Boolean, Empty, or a Double, so many items
// tie in value across kinds. Sort must match the exchange sort exactly, including the order of
// every tie.
TEST(VBSTackSort, GivesTheExchangeSortsOrderForComparableItems) {
    // Numbers of every width with many ties, so that stability shows.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::vector<Variant> items;
        const int n = std::uniform_int_distribution<int>(0, 150)(random);
        for (int i = 0; i < n; ++i) {
            const int value = std::uniform_int_distribution<int>(-4, 4)(random);
            switch (std::uniform_int_distribution<int>(0, 6)(random)) {
                case 0:
                    items.push_back(integer(static_cast<std::int16_t>(value)));
                    break;
                case 1:
                    items.push_back(longValue(value));
                    break;
                case 2:
                    items.push_back(Variant(static_cast<float>(value) / 2));
                    break;
                case 3:
                    items.push_back(Variant(static_cast<double>(value) / 4));
                    break;
                case 4:
                    // Negative values become True, which compares as -1; all others become False,
                    // which compares as 0.
                    items.push_back(Variant::boolean(value < 0));
                    break;
                case 5:
                    items.push_back(Variant());
                    break;
                default:
                    // 0 is stored as -0.0, adding negative zero to the items that tie with 0,
                    // False and Empty.
                    items.push_back(Variant(value == 0 ? -0.0 : value * 1.0));
                    break;
            }
        }
        std::vector<Variant> expected = items;
        exchangeSort(expected);
        const auto stack = stackOf(items);
        stack->Sort();
        ASSERT_TRUE(sameItems(itemsOf(*stack), expected));
    }
}

// Each row mixes items that do not compare. Sort must throw Type mismatch with the stack unchanged
// and the object's count as before. The object at the end shows that the refusal holds wherever
// the bad item sits. The last row shows that Empty does not join strings and numbers: each
// compares with Empty, but not with the other.
TEST_F(VBSTackReorderObjects, SortRefusesItemsThatDoNotCompareAndChangesNothing) {
    auto object = makeRef<Counted>();
    struct Row {
        const char* name;
        std::vector<Variant> items;
    };
    const std::vector<Row> rows = {
        {"a string among numbers", {longValue(3), longValue(2), text("a"), longValue(1)}},
        {"a number among strings", {text("b"), text("a"), Variant(1.5)}},
        {"an object among numbers", {longValue(3), Variant(object), longValue(1)}},
        {"an object at the end", {longValue(3), longValue(2), longValue(1), Variant(object)}},
        {"Nothing", {Variant::nothing(), longValue(1)}},
        {"two objects", {Variant(object), Variant(object)}},
        {"strings and numbers meeting through Empty", {text("b"), Variant(), longValue(1)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto stack = stackOf(row.items);
        const Snapshot before(*stack);
        const unsigned objectCount = object->refCount();
        EXPECT_THAT(runtimeErrorOf([&] { stack->Sort(); }), HasSubstr("Type mismatch"));
        EXPECT_TRUE(unchanged(*stack, before)) << "not half-sorted";
        EXPECT_EQ(object->refCount(), objectCount);
    }
}

// Clamp is checked bit for bit, so the rows fix which operand comes back in every case. The value
// is first raised to lower, and that middle result is then limited by upper. For example, 5 with
// lower 10 and upper 0 is raised to 10, and 10 lies above 0, so 0 comes back.
TEST(VBSTackClamp, ReturnsOneOfItsArgumentsUnchanged) {
    constexpr float kNaNSingle = std::numeric_limits<float>::quiet_NaN();
    // A NaN with a payload of its own, so that the test sees which NaN comes back.
    const float otherNaN = bitCast<float>(0x7fc01234U);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Row {
        float value;
        float lower;
        float upper;
        float expected;
    };
    const std::vector<Row> rows = {
        {5, 0, 10, 5},
        {-3, 0, 10, 0},
        {12, 0, 10, 10},
        {5, 10, 0, 0},  // with lower above upper, the upper limit wins
        {-5, 10, 0, 0},
        {7, 7, 7, 7},
        {-kInf, 0, 10, 0},
        {kInf, 0, 10, 10},
        // A NaN value gives lower, limited by upper.
        {kNaNSingle, 0, 10, 0},
        {kNaNSingle, 10, 0, 0},
        // A NaN lower gives that NaN.
        {5, otherNaN, 10, otherNaN},
        {kNaNSingle, otherNaN, 10, otherNaN},
        // A NaN upper sets no upper limit.
        {5, 0, otherNaN, 5},
        {-3, 0, otherNaN, 0},
        // Ties keep the earlier operand: the value over lower, the middle over upper.
        {-0.0F, 0.0F, 1, -0.0F},
        {0.0F, -0.0F, 1, 0.0F},
        {-0.0F, -1, 0.0F, -0.0F},
        {0.0F, -1, -0.0F, 0.0F},
        {-1, -0.0F, 0.0F, -0.0F},
        {-1, 0.0F, -0.0F, 0.0F},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + ", " + std::to_string(row.lower) + ", " +
                     std::to_string(row.upper));
        const float got = VBSTack::Clamp(row.value, row.lower, row.upper);
        // Comparing bit patterns tells -0.0 from 0.0 and one NaN payload from another. EXPECT_EQ
        // on floats cannot do this, since -0.0 == 0.0 holds and a NaN never equals anything.
        EXPECT_EQ(bitCast<std::uint32_t>(got), bitCast<std::uint32_t>(row.expected))
            << got << " instead of " << row.expected;
    }
}

}  // namespace
}  // namespace drawonme
