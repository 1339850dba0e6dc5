/*
 * Tests of Variant's conversions to Long and Single, its comparisons, and its holding, casting and
 * counting of objects. Most tests are tables of rows checked in a loop, with SCOPED_TRACE naming
 * the failing row through describe(). Error rows run the operation through runtimeErrorOf and
 * match a substring of the RuntimeError message, so a message may carry more words. Tests that
 * make Counted objects use the VariantObjects fixture, which fails the test if any of them
 * outlives it.
 */
#include "itemstack/variant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "itemstack/tests/test_support.h"

namespace drawonme {
namespace {

using testing::Counted;
using ::testing::HasSubstr;
using testing::integer;
using testing::longValue;
using testing::runtimeErrorOf;
using testing::same;
using testing::text;

// Checks that no Counted object outlives a test.
class VariantObjects : public testing::LiveObjects {};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// longValue takes an int32_t, so these are the bounds of a Long that the range rows probe.
constexpr std::int32_t kLongMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kLongMax = std::numeric_limits<std::int32_t>::max();

// A bool must not quietly become the Long 1: Booleans are -1 and 0.
static_assert(!std::is_constructible_v<Variant, bool>);

// Empty converts to 0 and Boolean true to -1; floating values round to the nearest integer, with
// halves going to the even one: 2.5 gives 2 and 3.5 gives 4.
TEST(Variant, ConvertsToLong) {
    struct Row {
        Variant value;
        std::int32_t expected;
    };
    // At the top edge 2147483646.5 is halfway between 2147483646 and 2147483647 and goes to the
    // even 2147483646. At the bottom edge -2147483648.5 also goes to the even neighbour,
    // -2147483648, which is still in range.
    const std::vector<Row> rows = {
        {Variant(), 0},
        {integer(-32768), -32768},
        {integer(32767), 32767},
        {longValue(kLongMin), kLongMin},
        {longValue(kLongMax), kLongMax},
        {Variant::boolean(true), -1},
        {Variant::boolean(false), 0},
        {Variant(2.0F), 2},
        {Variant(-7.0), -7},
        // Fractions round to the nearest integer, and halves to the even one.
        {Variant(2.4), 2},
        {Variant(2.6), 3},
        {Variant(0.5), 0},
        {Variant(1.5), 2},
        {Variant(2.5), 2},
        {Variant(3.5), 4},
        {Variant(-0.5), 0},
        {Variant(-1.5), -2},
        {Variant(-2.5), -2},
        {Variant(2.5F), 2},
        {Variant(3.5F), 4},
        {Variant(-0.4), 0},
        // The edges of the Long range.
        {Variant(2147483647.0), kLongMax},
        {Variant(2147483647.4), kLongMax},
        {Variant(2147483646.5), 2147483646},
        {Variant(-2147483648.0), kLongMin},
        {Variant(-2147483648.4), kLongMin},
        {Variant(-2147483648.5), kLongMin},
        {Variant(2147483520.0F), 2147483520},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value.describe());
        EXPECT_EQ(row.value.toLong(), row.expected);
    }
}

// Out-of-range, NaN and infinite values report Overflow, while strings, objects and Nothing report
// Type mismatch. text("12") fails as well, so toLong does not read numbers out of strings.
// 2147483647.5 is a tie that goes to the even 2147483648 = 2^31, one past kLongMax.
TEST(Variant, RefusesToConvertToLongWhatDoesNotFit) {
    struct Row {
        Variant value;
        const char* message;
    };
    auto object = makeRef<Counted>();
    const std::vector<Row> rows = {
        {Variant(2147483647.5), "Overflow"},  // rounds to 2^31
        {Variant(2147483648.0), "Overflow"},
        {Variant(-2147483648.6), "Overflow"},
        {Variant(-2147483649.0), "Overflow"},
        {Variant(2147483648.0F), "Overflow"},
        {Variant(1e300), "Overflow"},
        {Variant(kNaN), "Overflow"},
        {Variant(std::numeric_limits<float>::quiet_NaN()), "Overflow"},
        {Variant(kInfinity), "Overflow"},
        {Variant(-kInfinity), "Overflow"},
        {text("12"), "Type mismatch"},
        {text(""), "Type mismatch"},
        {Variant(object), "Type mismatch"},
        {Variant::nothing(), "Type mismatch"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value.describe());
        EXPECT_THAT(runtimeErrorOf([&] { (void)row.value.toLong(); }), HasSubstr(row.message));
    }
}

// Integers and Doubles round to the nearest Single, and 1e-50 underflows to 0 rather than failing.
// 16777217 = 2^24 + 1 is halfway between 16777216 and 16777218 and goes to 16777216, whose
// significand is even.
TEST(Variant, ConvertsToSingle) {
    struct Row {
        Variant value;
        float expected;
    };
    constexpr float kLargest = std::numeric_limits<float>::max();
    const std::vector<Row> rows = {
        {Variant(), 0.0F},
        {Variant(0.1F), 0.1F},
        {Variant(-0.0F), -0.0F},
        {Variant(kLargest), kLargest},
        {integer(-32768), -32768.0F},
        {longValue(16777217), 16777216.0F},  // to the nearest Single, the even one
        {Variant::boolean(true), -1.0F},
        {Variant(0.1), 0.1F},
        {Variant(1e-50), 0.0F},
        {Variant(static_cast<double>(kLargest)), kLargest},
        // Above the largest Single but below the midpoint to the next power of two.
        {Variant(0x1.fffffefffffffp127), kLargest},
        {Variant(-0x1.fffffefffffffp127), -kLargest},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value.describe());
        // same() compares bit for bit, so the -0.0F row also checks that the sign of zero is kept.
        EXPECT_TRUE(same(Variant(row.value.toSingle()), Variant(row.expected)));
    }
    // Only isnan is checked here, so any NaN bit pattern passes.
    EXPECT_TRUE(std::isnan(Variant(std::numeric_limits<float>::quiet_NaN()).toSingle()));
}

// The largest Single has an all-ones, odd significand, so an exact tie above it goes up to 2^128,
// and that is beyond the Single range.
TEST(Variant, RefusesToConvertToSingleWhatDoesNotFit) {
    struct Row {
        Variant value;
        const char* message;
    };
    const std::vector<Row> rows = {
        {Variant(0x1.ffffffp127), "Overflow"},  // the midpoint rounds up, out of range
        {Variant(-0x1.ffffffp127), "Overflow"},
        {Variant(1e39), "Overflow"},
        {Variant(std::numeric_limits<double>::max()), "Overflow"},
        {text("1"), "Type mismatch"},
        {Variant::nothing(), "Type mismatch"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value.describe());
        EXPECT_THAT(runtimeErrorOf([&] { (void)row.value.toSingle(); }), HasSubstr(row.message));
    }
}

using O = std::partial_ordering;

// A pair of values and the partial ordering that compare(a, b) must return.
struct Ordering {
    Variant a;
    Variant b;
    O expected;
};

// compare gives the expected ordering for each pair, and lessOrEqual and greaterThan agree
// with it.
void expectOrderings(const std::vector<Ordering>& rows) {
    for (const Ordering& row : rows) {
        SCOPED_TRACE(row.a.describe() + " vs " + row.b.describe());
        EXPECT_EQ(compare(row.a, row.b), row.expected);
        // An unordered pair, as with a NaN, must make both lessOrEqual and greaterThan false.
        EXPECT_EQ(lessOrEqual(row.a, row.b),
                  row.expected == O::less || row.expected == O::equivalent);
        EXPECT_EQ(greaterThan(row.a, row.b), row.expected == O::greater);
    }
}

// Integer, Long, Single, Double, Boolean and Empty all compare by numeric value, with Empty
// counting as 0 and Boolean true as -1. A NaN is unordered, even against itself. The 16777217 row
// would compare equivalent if the Long were first narrowed to a Single.
TEST(Variant, ComparesNumbersByValueWhateverTheirWidth) {
    expectOrderings({
        {integer(2), longValue(2), O::equivalent},
        {longValue(2), Variant(2.0), O::equivalent},
        {integer(2), Variant(2.0F), O::equivalent},
        {longValue(-3), integer(2), O::less},
        {longValue(kLongMax), Variant(2147483647.0), O::equivalent},
        {longValue(kLongMax), Variant(2147483647.5), O::less},
        // No narrowing to Single on the way: 16777217 is no Single.
        {longValue(16777217), Variant(16777216.0F), O::greater},
        // The Single nearest 0.1 lies above the Double nearest 0.1.
        {Variant(0.1F), Variant(0.1), O::greater},
        {Variant(-0.0), Variant(0.0F), O::equivalent},
        {Variant::boolean(true), integer(-1), O::equivalent},
        {Variant::boolean(true), Variant::boolean(false), O::less},
        {Variant::boolean(false), longValue(0), O::equivalent},
        {Variant(), longValue(0), O::equivalent},
        {Variant(), Variant(-0.5), O::greater},
        {Variant(), Variant(), O::equivalent},
        {Variant(kNaN), longValue(1), O::unordered},
        {Variant(kNaN), Variant(kNaN), O::unordered},
        {Variant(), Variant(kNaN), O::unordered},
        {Variant(-kInfinity), longValue(kLongMin), O::less},
    });
}

// Strings compare byte by byte with no case folding: "B" (0x42) sorts before "a" (0x61). A prefix
// sorts before the longer string, and Empty compares as the empty string.
TEST(Variant, ComparesStringsByTheirBytes) {
    expectOrderings({
        {text("a"), text("b"), O::less},
        {text("B"), text("a"), O::less},
        {text("ab"), text("a"), O::greater},
        {text("same"), text("same"), O::equivalent},
        {Variant(), text(""), O::equivalent},
        {Variant(), text("a"), O::less},
        {text("a"), Variant(), O::greater},
    });
}

// Strings against numbers or Booleans, any object, even against itself, and Nothing, even against
// Empty or Nothing, all throw Type mismatch. The message names both type names, and lessOrEqual
// and greaterThan throw too.
TEST_F(VariantObjects, VariantRefusesToCompareAcrossFamilies) {
    auto object = makeRef<Counted>();
    const std::vector<std::pair<Variant, Variant>> rows = {
        {text("1"), longValue(1)},          {Variant(2.0), text("2")},
        {Variant::boolean(true), text("")}, {Variant(object), Variant(object)},
        {Variant(object), longValue(0)},    {Variant(), Variant(object)},
        {Variant::nothing(), Variant()},    {Variant::nothing(), Variant::nothing()},
    };
    for (const auto& row : rows) {
        const Variant& a = row.first;
        const Variant& b = row.second;
        SCOPED_TRACE(a.describe() + " vs " + b.describe());
        const std::string message = runtimeErrorOf([&] { (void)compare(a, b); });
        EXPECT_THAT(message, HasSubstr("Type mismatch"));
        EXPECT_THAT(message, HasSubstr(a.typeName()));
        EXPECT_THAT(message, HasSubstr(b.typeName()));
        EXPECT_THROW((void)lessOrEqual(a, b), RuntimeError);
        EXPECT_THROW((void)greaterThan(a, b), RuntimeError);
    }
}

// Only a held object is isObject. Nothing is isNothing but not an object, and plain values, Empty
// among them, are neither.
TEST_F(VariantObjects, VariantTellsObjectsFromNothingAndPlainValues) {
    const Variant held(makeRef<Counted>());
    EXPECT_TRUE(held.isObject());
    EXPECT_FALSE(held.isNothing());
    EXPECT_FALSE(Variant::nothing().isObject());
    EXPECT_TRUE(Variant::nothing().isNothing());
    for (const Variant& plain : {Variant(), longValue(1), text("x"), Variant::boolean(true)}) {
        SCOPED_TRACE(plain.describe());
        EXPECT_FALSE(plain.isObject());
        EXPECT_FALSE(plain.isNothing());
    }
}

// as<T> returns a Ref that retains the object, so holders add up: one for object and one for held
// make 2, then taken makes 3. When the inner block closes, its Refs release back to 2.
TEST_F(VariantObjects, VariantTakesTheHeldObjectAsItsClass) {
    auto object = makeRef<Counted>(7);
    const Variant held(object);
    ASSERT_EQ(object->refCount(), 2U);
    {
        const Ref<Counted> taken = held.as<Counted>();
        EXPECT_EQ(taken.get(), object.get());
        EXPECT_EQ(object->refCount(), 3U);
        const Ref<Object> base = held.as<Object>();
        EXPECT_EQ(base.get(), object.get());
    }
    EXPECT_EQ(object->refCount(), 2U);
}

// The cast fails for a different class, for Nothing, for Empty, for a number and for a string
// holding the class name. The message names both the target class and the value's type.
// Nothing.as<Counted> throws too, so as never hands back the empty reference.
TEST_F(VariantObjects, VariantRefusesToTakeAValueAsAClassItIsNot) {
    const std::vector<Variant> rows = {Variant(makeRef<Counted>()), Variant::nothing(), Variant(),
                                       longValue(1), text("Counted")};
    for (const Variant& value : rows) {
        SCOPED_TRACE(value.describe());
        const std::string message = runtimeErrorOf([&] { (void)value.as<VBSTack>(); });
        EXPECT_THAT(message, HasSubstr("VBSTack"));
        EXPECT_THAT(message, HasSubstr(value.typeName()));
    }
    EXPECT_THROW((void)Variant::nothing().as<Counted>(), RuntimeError);
}

// Counted answers "id" as a Long. An object without the member names it as "Counted.size", and
// values that are not objects name their own type.
TEST_F(VariantObjects, VariantReadsAMemberByName) {
    const Variant held(makeRef<Counted>(42));
    EXPECT_TRUE(same(held.member("id"), longValue(42)));

    struct Row {
        Variant value;
        const char* message;
    };
    const std::vector<Row> rows = {
        {held, "Counted.size"},
        {Variant::nothing(), "Nothing"},
        {Variant(), "Empty"},
        {Variant(1.5), "Double"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value.describe());
        EXPECT_THAT(runtimeErrorOf([&] { (void)row.value.member("size"); }),
                    HasSubstr(row.message));
    }
}

// The counts trace ownership step by step. Moving the Ref into a gives 1, and copying it to b
// gives 2. Self-assignment and self-move leave 2. Moving a into c keeps 2 and leaves a Empty, and
// a = c gives 3. Overwriting c and then b brings it down to 1, and Nothing in a releases the last
// count, which deletes the object.
TEST_F(VariantObjects, VariantCopiesShareTheObjectAndCountIt) {
    auto object = makeRef<Counted>();
    Counted* const raw = object.get();
    Variant a(std::move(object));
    EXPECT_EQ(raw->refCount(), 1U);

    Variant b = a;
    EXPECT_EQ(raw->refCount(), 2U);
    EXPECT_EQ(b.objectOrNull(), raw);

    const Variant& alias = b;
    b = alias;  // self-assignment
    EXPECT_EQ(raw->refCount(), 2U);
    EXPECT_EQ(b.objectOrNull(), raw);

    Variant& self = b;
    // A self-move must neither release the object nor leave b Empty.
    b = std::move(self);  // self-move
    EXPECT_EQ(raw->refCount(), 2U);
    EXPECT_EQ(b.objectOrNull(), raw);

    Variant c(std::move(a));  // a move takes the count over
    EXPECT_EQ(raw->refCount(), 2U);
    EXPECT_TRUE(a.isEmpty());  // NOLINT(bugprone-use-after-move): a moved-from value is Empty

    a = c;
    EXPECT_EQ(raw->refCount(), 3U);

    c = longValue(5);  // a plain value over an object releases it
    EXPECT_EQ(raw->refCount(), 2U);
    b = Variant();
    EXPECT_EQ(raw->refCount(), 1U);
    EXPECT_EQ(Counted::live(), 1);

    a = Variant::nothing();
    EXPECT_EQ(Counted::live(), 0);
}

TEST_F(VariantObjects, VariantAssignmentFromSomethingTheOldObjectOwns) {
    // The new value is taken before the old one goes: assigning a member of the object that
    // is being replaced, and that dies with it, must not read freed memory.
    Variant held(makeRef<VBSTack>());
    // This reference stays valid only while held owns the stack; the temporary Ref from
    // as<VBSTack> is released at the end of the statement.
    VBSTack& stack = *held.as<VBSTack>();
    stack.tag = Variant(makeRef<Counted>(9));
    held = stack.tag;
    ASSERT_TRUE(held.isObject());
    EXPECT_EQ(held.as<Counted>()->id, 9);
    // Only held counts the Counted now: the tag that also held it was destroyed along with the
    // stack.
    EXPECT_EQ(held.objectOrNull()->refCount(), 1U);
    held = Variant();
    EXPECT_EQ(Counted::live(), 0);
}

// A string's text survives copies, moves, self-assignment and self-move. Empty reads as "", and
// text() on a Long throws, so text does not format numbers.
TEST(Variant, StringCopiesKeepTheirTextThroughCopiesAndMoves) {
    Variant a = text("shared text");
    Variant b = a;
    Variant c = std::move(a);
    a = b;
    const Variant& alias = b;
    b = alias;
    Variant& self = c;
    c = std::move(self);
    b = Variant();
    EXPECT_EQ(a.text(), "shared text");
    EXPECT_EQ(c.text(), "shared text");
    EXPECT_EQ(Variant().text(), "");
    EXPECT_THROW((void)longValue(1).text(), RuntimeError);
}

}  // namespace
}  // namespace drawonme
