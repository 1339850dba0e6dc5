/*
 * Tests VBSTack's basic operations. These cover the three shapes a stack passes through (never
 * used, emptied with one spare slot, and holding items), Push and pop, reading and writing by
 * Variant index, joining stacks, copying, and taking subsets. Counted objects stored as items let
 * the tests read reference counts, checking that each operation takes or releases exactly the
 * references it should; the VBSTackObjects fixture also checks that none outlives a test. Snapshot
 * and unchanged check that a refused call leaves the stack as it was. The last tests write the
 * public count from outside and run a long random sequence against a plain vector model.
 */
#include "itemstack/vbstack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "itemstack/tests/test_support.h"

namespace drawonme {
namespace {

using testing::Counted;
using testing::hasShape;
using testing::integer;
using testing::itemsOf;
using testing::longValue;
using testing::same;
using testing::sameItems;
using testing::Shape;
using testing::slotsOf;
using testing::Snapshot;
using testing::stackOf;
using testing::text;
using testing::unchanged;

// Checks that no Counted object outlives a test.
class VBSTackObjects : public testing::LiveObjects {};

// The numbers 0 to n - 1 as Longs.
std::vector<Variant> numbers(std::int32_t n) {
    std::vector<Variant> items;
    for (std::int32_t i = 0; i < n; ++i) {
        items.push_back(longValue(i));
    }
    return items;
}

// Each row runs a few calls on a new stack and names the shape and count it must end in. pop and
// Free give a new stack a slot array but no items. Popping the last item leaves the emptied shape
// rather than returning to never used. Joining an empty stack changes no shape, and Push or a join
// of items onto an emptied stack makes it Holding.
TEST(VBSTack, PassesThroughItsThreeShapes) {
    struct Row {
        const char* name;
        std::function<void(VBSTack&)> run;
        Shape shape;
        std::int32_t count;
    };
    const std::vector<Row> rows = {
        {"new", [](VBSTack&) {}, Shape::NeverUsed, 0},
        {"pop on new", [](VBSTack& s) { (void)s.pop(); }, Shape::Emptied, 0},
        {"Free on new", [](VBSTack& s) { s.Free(); }, Shape::Emptied, 0},
        {"Push", [](VBSTack& s) { s.Push(longValue(1)); }, Shape::Holding, 1},
        {"Push twice, pop",
         [](VBSTack& s) {
             s.Push(longValue(1));
             s.Push(longValue(2));
             (void)s.pop();
         },
         Shape::Holding, 1},
        {"Push, pop",
         [](VBSTack& s) {
             s.Push(longValue(1));
             (void)s.pop();
         },
         Shape::Emptied, 0},
        {"Push, pop, pop",
         [](VBSTack& s) {
             s.Push(longValue(1));
             (void)s.pop();
             (void)s.pop();
         },
         Shape::Emptied, 0},
        {"Push three, Free",
         [](VBSTack& s) {
             s.Concat(*stackOf({longValue(1), longValue(2), longValue(3)}));
             s.Free();
         },
         Shape::Emptied, 0},
        {"Concat of a new stack", [](VBSTack& s) { s.Concat(VBSTack()); }, Shape::NeverUsed, 0},
        {"Append of an emptied stack",
         [](VBSTack& s) {
             VBSTack emptied;
             emptied.Free();
             s.Append(emptied);
         },
         Shape::NeverUsed, 0},
        {"Concat of a new stack onto an emptied one",
         [](VBSTack& s) {
             s.Free();
             s.Concat(VBSTack());
         },
         Shape::Emptied, 0},
        {"Concat of two onto an emptied one",
         [](VBSTack& s) {
             s.Free();
             s.Concat(*stackOf({longValue(1), longValue(2)}));
         },
         Shape::Holding, 2},
        {"Push after Free",
         [](VBSTack& s) {
             s.Free();
             s.Push(longValue(1));
         },
         Shape::Holding, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VBSTack stack;
        row.run(stack);
        EXPECT_TRUE(hasShape(stack, row.shape, row.count));
        // In the emptied shape index 0 still reaches the spare slot, and each path to that shape
        // must leave it holding Empty.
        if (row.shape == Shape::Emptied) {
            EXPECT_TRUE(stack.GetItem(longValue(0)).isEmpty()) << "the spare slot holds Empty";
        }
    }
}

// pop on a never-used stack raises no error: it returns Empty and the count stays 0.
TEST(VBSTack, PopOnANewStackReturnsEmpty) {
    VBSTack stack;
    EXPECT_TRUE(stack.pop().isEmpty());
    EXPECT_EQ(stack.count, 0);
}

// The popped object is the same pointer that was pushed. Its count of 2 is the test's vector plus
// the returned Variant, so the stack gave up its own reference. The object below it still has 2:
// the vector and the stack.
TEST_F(VBSTackObjects, PopReturnsTheTopObjectItself) {
    std::vector<Ref<Counted>> objects = {makeRef<Counted>(1), makeRef<Counted>(2),
                                         makeRef<Counted>(3)};
    auto stack = makeRef<VBSTack>();
    for (const auto& object : objects) {
        stack->Push(Variant(object));
    }
    const Variant top = stack->pop();
    EXPECT_EQ(top.objectOrNull(), objects[2].get());
    EXPECT_TRUE(hasShape(*stack, Shape::Holding, 2));
    EXPECT_EQ(objects[2]->refCount(), 2U) << "held by the test and by the result, not the stack";
    EXPECT_EQ(objects[1]->refCount(), 2U);
}

// Here the stack holds the only reference, so pop must hand it to the result rather than drop it.
// A live count of 1 and id 5 read through the result show the object survived.
TEST_F(VBSTackObjects, PopKeepsAnObjectAliveThatOnlyTheStackHeld) {
    VBSTack stack;
    stack.Push(Variant(makeRef<Counted>(5)));
    const Variant taken = stack.pop();
    EXPECT_TRUE(hasShape(stack, Shape::Emptied));
    ASSERT_TRUE(taken.isObject());
    EXPECT_EQ(taken.as<Counted>()->id, 5);
    EXPECT_EQ(Counted::live(), 1);
}

// Reads at 0 and at upperBound return the stored objects themselves. Index count is one past the
// last item and reads Empty instead of failing.
TEST_F(VBSTackObjects, GetItemReturnsTheObjectsThemselves) {
    std::vector<Ref<Counted>> objects = {makeRef<Counted>(1), makeRef<Counted>(2),
                                         makeRef<Counted>(3)};
    VBSTack stack;
    for (const auto& object : objects) {
        stack.Push(Variant(object));
    }
    EXPECT_EQ(stack.GetItem(longValue(0)).objectOrNull(), objects[0].get());
    EXPECT_EQ(stack.GetItem(longValue(stack.upperBound())).objectOrNull(), objects[2].get());
    EXPECT_TRUE(stack.GetItem(longValue(stack.count)).isEmpty());
    EXPECT_EQ(objects[0]->refCount(), 2U) << "the temporary results are released";
}

// The range test compares the index itself, before conversion, with the upper bound, and
// an index that converts to a negative number selects nothing.
struct IndexRow {
    // The index as a caller passes it, of any Variant kind.
    Variant index;
    std::int32_t slot;  // -1: no slot
};

std::vector<IndexRow> indexRowsForUpperBound2() {
    return {
        {longValue(0), 0},
        {integer(0), 0},
        {longValue(1), 1},
        {integer(1), 1},
        {Variant(1.0F), 1},
        {integer(2), 2},
        {longValue(2), 2},
        {Variant(2.0), 2},
        {Variant(1.5), 2},  // converts to 2, and 1.5 <= 2
        {Variant(0.5), 0},
        {Variant(-0.4), 0},
        {Variant(), 0},
        {Variant::boolean(false), 0},
        {Variant(2.4), -1},  // converts to 2, but 2.4 > 2
        {Variant(2.5), -1},
        {longValue(3), -1},
        {integer(3), -1},
        {longValue(std::numeric_limits<std::int32_t>::max()), -1},
        {longValue(-1), -1},
        {integer(-1), -1},
        {Variant(-0.6), -1},
        {Variant::boolean(true), -1},
        {longValue(std::numeric_limits<std::int32_t>::min()), -1},
    };
}

// A hit reads "a", "b" or "c" according to the slot number. A miss reads Empty rather than
// throwing.
TEST(VBSTack, GetItemRangeTestsTheIndexBeforeConversion) {
    const auto stack = stackOf({text("a"), text("b"), text("c")});
    for (const IndexRow& row : indexRowsForUpperBound2()) {
        SCOPED_TRACE(row.index.describe());
        const Variant got = stack->GetItem(row.index);
        if (row.slot < 0) {
            EXPECT_TRUE(got.isEmpty());
        } else {
            // 'a' plus the slot number builds the expected one-letter string.
            EXPECT_TRUE(same(got, text(std::string(1, static_cast<char>('a' + row.slot)))));
        }
    }
}

// SetItem follows the same rows. A hit overwrites that one slot with 99, while a miss writes
// nothing and raises no error, and the count stays 3 either way. A fresh stack for each row keeps
// one row's write out of the next row's check.
TEST(VBSTack, SetItemRangeTestsTheIndexBeforeConversion) {
    for (const IndexRow& row : indexRowsForUpperBound2()) {
        SCOPED_TRACE(row.index.describe());
        const auto stack = stackOf({text("a"), text("b"), text("c")});
        stack->SetItem(row.index, longValue(99));
        std::vector<Variant> expected = {text("a"), text("b"), text("c")};
        if (row.slot >= 0) {
            expected[static_cast<std::size_t>(row.slot)] = longValue(99);
        }
        EXPECT_TRUE(sameItems(slotsOf(*stack), expected));
        EXPECT_TRUE(hasShape(*stack, Shape::Holding, 3));
    }
}

// Unlike an out-of-range index, an index that cannot convert makes both GetItem and SetItem throw.
// The bad indexes are a string, NaN, values outside 32 bits such as 1e10 and -3e9, an object, and
// Nothing. The object is also an item, so the count check after the loop shows that the failed
// calls kept no reference.
TEST_F(VBSTackObjects, AnIndexThatDoesNotConvertIsAnErrorAndChangesNothing) {
    auto object = makeRef<Counted>();
    const std::vector<Variant> badIndexes = {
        text("1"),       Variant(std::numeric_limits<double>::quiet_NaN()),
        Variant(1e10),   Variant(-3e9),
        Variant(object), Variant::nothing(),
    };
    const unsigned objectCount = object->refCount();
    for (const Variant& index : badIndexes) {
        SCOPED_TRACE(index.describe());
        const auto stack = stackOf({longValue(10), Variant(object)});
        const Snapshot before(*stack);
        EXPECT_THROW((void)stack->GetItem(index), RuntimeError);
        EXPECT_THROW(stack->SetItem(index, longValue(1)), RuntimeError);
        EXPECT_TRUE(unchanged(*stack, before));
    }
    EXPECT_EQ(object->refCount(), objectCount);
}

// Without a slot array, every index is out of range, even 0 and Empty. Reads give Empty, writes
// are ignored, and the stack stays never used rather than becoming emptied.
TEST(VBSTack, ANeverUsedStackHasNoValidIndex) {
    VBSTack stack;
    for (const Variant& index : {longValue(0), integer(0), Variant(), longValue(-1)}) {
        SCOPED_TRACE(index.describe());
        EXPECT_TRUE(stack.GetItem(index).isEmpty());
        stack.SetItem(index, longValue(1));
        EXPECT_TRUE(hasShape(stack, Shape::NeverUsed));
    }
}

// After Free, the spare slot at index 0 can be read and written, but the count stays 0, so it is
// not an item. Subset(0, 1) takes nothing, and ArrayCopy gives a never-used stack. The next Push
// writes its item over the spare slot's value.
TEST_F(VBSTackObjects, TheSpareSlotIsReachableButIsNoItem) {
    const auto stack = stackOf({longValue(1), longValue(2)});
    stack->Free();
    EXPECT_TRUE(hasShape(*stack, Shape::Emptied));
    EXPECT_TRUE(stack->GetItem(longValue(0)).isEmpty());

    stack->SetItem(longValue(0), text("v"));
    EXPECT_EQ(stack->count, 0);
    EXPECT_TRUE(same(stack->GetItem(longValue(0)), text("v")));
    EXPECT_EQ(stack->Subset(0, 1)->count, 0) << "Subset tests against count, not the bound";
    EXPECT_TRUE(hasShape(*stack->ArrayCopy(), Shape::NeverUsed));

    stack->Push(text("w"));
    EXPECT_TRUE(hasShape(*stack, Shape::Holding, 1));
    EXPECT_TRUE(same(stack->GetItem(longValue(0)), text("w")));
}

// The object written into the spare slot is held only by the stack. Push overwrites that slot and
// must release the object, so the live count drops to 0.
TEST_F(VBSTackObjects, PushOverAnObjectInTheSpareSlotReleasesIt) {
    VBSTack stack;
    stack.Free();
    stack.SetItem(longValue(0), Variant(makeRef<Counted>()));
    EXPECT_EQ(Counted::live(), 1);
    stack.Push(longValue(1));
    EXPECT_EQ(Counted::live(), 0);
}

// The counts through each kind of overwrite: the object starts at 2 (the test and slot 0). A plain
// value over it leaves 1, and storing it into slots 1 and 2 brings it to 3. Storing it again over
// itself keeps 3, with no net change.
TEST_F(VBSTackObjects, SetItemSwapsObjectsAndPlainValuesWithTheirCounts) {
    auto object = makeRef<Counted>(1);
    const auto stack = stackOf({Variant(object), longValue(2), Variant()});
    EXPECT_EQ(object->refCount(), 2U);

    stack->SetItem(longValue(0), Variant(3.5));  // a plain value over an object
    EXPECT_EQ(object->refCount(), 1U);
    EXPECT_TRUE(same(stack->GetItem(longValue(0)), Variant(3.5)));

    stack->SetItem(longValue(1), Variant(object));  // an object over a plain value
    stack->SetItem(longValue(2), Variant(object));  // and over Empty
    EXPECT_EQ(object->refCount(), 3U);
    EXPECT_EQ(stack->GetItem(longValue(1)).objectOrNull(), object.get());
    EXPECT_EQ(stack->GetItem(longValue(2)).objectOrNull(), object.get());

    stack->SetItem(longValue(1), Variant(object));  // the same object again
    EXPECT_EQ(object->refCount(), 3U);
}

// The stack keeps its own value, so a later assignment to the Variant that was passed in does not
// show through.
TEST(VBSTack, SetItemStoresACopyOfAPlainValue) {
    const auto stack = stackOf({longValue(1)});
    Variant value = text("first");
    stack->SetItem(longValue(0), value);
    value = text("second");
    EXPECT_TRUE(same(stack->GetItem(longValue(0)), text("first")));
}

// Concat and Append do the same; every join test runs through both.
using Join = void (VBSTack::*)(const VBSTack&);
// Member-function pointers let each join test loop over both methods with the same body.
const Join kJoins[] = {&VBSTack::Concat, &VBSTack::Append};
const char* joinName(Join join) {
    // Any pointer other than Concat is labelled Append, which is enough for the two entries of
    // kJoins.
    return join == &VBSTack::Concat ? "Concat" : "Append";
}

// Joining p, q, r onto x, y gives the five items in that order, and the source keeps its three.
// Each of p, q, r ends with 3 references: the test's vector and one slot in each stack. The join
// therefore shares the objects instead of moving them.
TEST_F(VBSTackObjects, JoinAddsTheOtherStacksObjectsOnTop) {
    for (Join join : kJoins) {
        SCOPED_TRACE(joinName(join));
        std::vector<Ref<Counted>> xy = {makeRef<Counted>(1), makeRef<Counted>(2)};
        std::vector<Ref<Counted>> pqr = {makeRef<Counted>(3), makeRef<Counted>(4),
                                         makeRef<Counted>(5)};
        const auto target = stackOf({Variant(xy[0]), Variant(xy[1])});
        const auto other = stackOf({Variant(pqr[0]), Variant(pqr[1]), Variant(pqr[2])});
        ((*target).*join)(*other);

        EXPECT_TRUE(hasShape(*target, Shape::Holding, 5));
        EXPECT_TRUE(sameItems(itemsOf(*target), {Variant(xy[0]), Variant(xy[1]), Variant(pqr[0]),
                                                 Variant(pqr[1]), Variant(pqr[2])}));
        EXPECT_TRUE(hasShape(*other, Shape::Holding, 3));
        EXPECT_TRUE(
            sameItems(itemsOf(*other), {Variant(pqr[0]), Variant(pqr[1]), Variant(pqr[2])}));
        for (const auto& object : pqr) {
            EXPECT_EQ(object->refCount(), 3U) << "the test and both stacks";
        }
    }
}

// Joining a never-used or an emptied stack must leave each kind of target exactly as it was,
// including a value written into an emptied target's spare slot.
TEST(VBSTack, JoinOfAnEmptyStackChangesNothing) {
    for (Join join : kJoins) {
        SCOPED_TRACE(joinName(join));
        VBSTack emptied;
        emptied.Free();
        const VBSTack fresh;
        for (const VBSTack* empty : std::initializer_list<const VBSTack*>{&emptied, &fresh}) {
            VBSTack neverUsed;
            (neverUsed.*join)(*empty);
            EXPECT_TRUE(hasShape(neverUsed, Shape::NeverUsed));

            VBSTack alsoEmptied;
            alsoEmptied.Free();
            alsoEmptied.SetItem(longValue(0), text("spare"));
            (alsoEmptied.*join)(*empty);
            EXPECT_TRUE(hasShape(alsoEmptied, Shape::Emptied));
            EXPECT_TRUE(same(alsoEmptied.GetItem(longValue(0)), text("spare")));

            const auto holding = stackOf({longValue(1), longValue(2)});
            ((*holding).*join)(*empty);
            EXPECT_TRUE(sameItems(itemsOf(*holding), {longValue(1), longValue(2)}));
            EXPECT_TRUE(hasShape(*holding, Shape::Holding, 2));
        }
    }
}

// The joined items start at slot 0, overwriting the spare slot's value, and the count becomes 2.
TEST(VBSTack, JoinOntoAnEmptiedStackTakesTheSpareSlotAsSlotZero) {
    for (Join join : kJoins) {
        SCOPED_TRACE(joinName(join));
        VBSTack stack;
        stack.Free();
        stack.SetItem(longValue(0), text("spare"));
        (stack.*join)(*stackOf({longValue(1), longValue(2)}));
        EXPECT_TRUE(hasShape(stack, Shape::Holding, 2));
        EXPECT_TRUE(sameItems(itemsOf(stack), {longValue(1), longValue(2)}));
    }
}

// The joined items must be the source's two items as they were before the target grew, giving a,
// b, a, b. a's 3 references are the test's and its two slots.
TEST_F(VBSTackObjects, JoinWithItselfDoublesTheStack) {
    for (Join join : kJoins) {
        SCOPED_TRACE(joinName(join));
        auto a = makeRef<Counted>(1);
        auto b = makeRef<Counted>(2);
        const auto stack = stackOf({Variant(a), Variant(b)});
        ((*stack).*join)(*stack);
        EXPECT_TRUE(hasShape(*stack, Shape::Holding, 4));
        EXPECT_TRUE(sameItems(itemsOf(*stack), {Variant(a), Variant(b), Variant(a), Variant(b)}));
        EXPECT_EQ(a->refCount(), 3U);
    }
}

// Changing the source's number and string after the join must not show in the target, and Empty
// and Nothing come across as they were.
TEST(VBSTack, JoinCopiesPlainValues) {
    const auto source = stackOf({longValue(1), text("s"), Variant(), Variant::nothing()});
    VBSTack target;
    target.Concat(*source);
    source->SetItem(longValue(0), longValue(100));
    source->SetItem(longValue(1), text("changed"));
    EXPECT_TRUE(
        sameItems(itemsOf(target), {longValue(1), text("s"), Variant(), Variant::nothing()}));
}

// The copy is a different stack with the same items but an Empty tag. The object has 3 references:
// the test, the original and the copy. Pushing onto the copy and popping from the original
// afterwards show that neither change reaches the other stack.
TEST_F(VBSTackObjects, ArrayCopyIsANewStackSharingTheObjects) {
    auto object = makeRef<Counted>();
    const auto original = stackOf({longValue(1), Variant(object), text("t")});
    original->tag = text("tagged");
    const Ref<VBSTack> copy = original->ArrayCopy();

    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_TRUE(copy->tag.isEmpty());
    EXPECT_TRUE(sameItems(itemsOf(*copy), itemsOf(*original)));
    EXPECT_EQ(object->refCount(), 3U);

    copy->Push(longValue(4));
    EXPECT_TRUE(sameItems(itemsOf(*original), {longValue(1), Variant(object), text("t")}));
    (void)original->pop();
    (void)original->pop();
    EXPECT_TRUE(
        sameItems(itemsOf(*copy), {longValue(1), Variant(object), text("t"), longValue(4)}));
}

// Even when the source has a slot array, as the emptied one does, the copy is never used.
TEST(VBSTack, ArrayCopyOfAnEmptyStackIsANewNeverUsedStack) {
    VBSTack emptied;
    emptied.Free();
    const VBSTack fresh;
    for (const VBSTack* empty : std::initializer_list<const VBSTack*>{&emptied, &fresh}) {
        const Ref<VBSTack> copy = empty->ArrayCopy();
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), empty);
        EXPECT_TRUE(hasShape(*copy, Shape::NeverUsed));
    }
}

// Subset on 0 to 9 clips start and end to the items: a start below 0 counts as 0, an end past 10
// counts as 10, and an end at or below start gives nothing. For example, start -3 and end 2 gives
// 0 and 1. The rows with the 32-bit extremes must clip the same way. An empty result is a
// never-used stack, and the tag is never carried over.
TEST(VBSTack, SubsetTakesTheItemsFromStartUpToTheExclusiveEnd) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Row {
        std::int32_t start;
        std::int32_t end;
        std::vector<std::int32_t> expected;
    };
    const std::vector<Row> rows = {
        {2, 5, {2, 3, 4}},
        {-3, 2, {0, 1}},
        {8, 20, {8, 9}},
        {5, 5, {}},
        {6, 2, {}},
        {0, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {9, 10, {9}},
        {10, 11, {}},
        {-1, 0, {}},
        {0, 1, {0}},
        {kMin, kMax, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {kMax, kMax, {}},
        {0, kMin, {}},
    };
    const auto stack = stackOf(numbers(10));
    stack->tag = text("tagged");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.start) + ", " + std::to_string(row.end));
        const Ref<VBSTack> subset = stack->Subset(row.start, row.end);
        ASSERT_TRUE(subset);
        EXPECT_NE(subset.get(), stack.get());
        std::vector<Variant> expected;
        for (std::int32_t i : row.expected) {
            expected.push_back(longValue(i));
        }
        EXPECT_TRUE(sameItems(itemsOf(*subset), expected));
        EXPECT_TRUE(expected.empty() ? hasShape(*subset, Shape::NeverUsed)
                                     : hasShape(*subset, Shape::Holding,
                                                static_cast<std::int32_t>(expected.size())));
        EXPECT_TRUE(subset->tag.isEmpty());
    }
    EXPECT_TRUE(sameItems(itemsOf(*stack), numbers(10))) << "the source is not changed";
}

// Subset(1, 2) takes only the object, which is shared: 3 references, from the test, the source and
// the subset.
TEST_F(VBSTackObjects, SubsetSharesTheObjects) {
    auto object = makeRef<Counted>();
    const auto stack = stackOf({longValue(0), Variant(object), longValue(2)});
    const Ref<VBSTack> subset = stack->Subset(1, 2);
    ASSERT_EQ(subset->count, 1);
    EXPECT_EQ(subset->GetItem(longValue(0)).objectOrNull(), object.get());
    EXPECT_EQ(object->refCount(), 3U);
}

// After joining with itself, the stack holds each of its two objects twice, and a third object as
// its tag. The live count falls from 3 to 0 when the stack is destroyed, so every slot and the tag
// release their references.
TEST_F(VBSTackObjects, DestroyingAStackReleasesItsObjectsAndTag) {
    {
        const auto stack = stackOf({Variant(makeRef<Counted>()), Variant(makeRef<Counted>())});
        stack->tag = Variant(makeRef<Counted>());
        stack->Concat(*stack);
        EXPECT_EQ(Counted::live(), 3);
    }
    EXPECT_EQ(Counted::live(), 0);
}

// Pushing or inserting an item read from the same stack, and joining a stack with itself,
// at every size across several growth steps of the slot array.
TEST_F(VBSTackObjects, ItemsTakenFromTheStackItselfSurviveItsGrowth) {
    // Each GetItem result is held outside the stack while Push or Insert may grow the slot array,
    // and sizes 1 to 70 cross several growth steps. The last item is pushed again, and the first
    // is inserted again at 0. The new item 1, the old first, is inserted at the end, and then the
    // whole stack is joined with itself.
    for (std::int32_t n = 1; n <= 70; ++n) {
        SCOPED_TRACE("size " + std::to_string(n));
        std::vector<Variant> model;
        for (std::int32_t i = 0; i < n; ++i) {
            model.push_back(i % 2 ? Variant(makeRef<Counted>(i)) : text(std::to_string(i)));
        }
        const auto stack = stackOf(model);

        stack->Push(stack->GetItem(longValue(n - 1)));
        model.push_back(model.back());
        stack->Insert(stack->GetItem(longValue(0)), longValue(0));
        model.insert(model.begin(), model.front());
        // The count is read before the insertion, so the index is the end position.
        stack->Insert(stack->GetItem(longValue(1)), longValue(stack->count));
        model.push_back(model[1]);
        ASSERT_TRUE(sameItems(itemsOf(*stack), model));

        stack->Concat(*stack);
        const std::vector<Variant> half = model;
        model.insert(model.end(), half.begin(), half.end());
        ASSERT_TRUE(sameItems(itemsOf(*stack), model));
        ASSERT_TRUE(hasShape(*stack, Shape::Holding, static_cast<std::int32_t>(model.size())));
    }
}

// `count` is public and may be written from outside. The invariants then no longer hold, but
// every operation must stay within the slot array and must not overflow the count; the
// sanitizer build checks both. A refusal with a run-time error is allowed here.
TEST(VBSTack, OperationsStayWithinTheArrayAfterCountIsWrittenFromOutside) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Row {
        const char* name;
        std::function<void(VBSTack&)> run;
    };
    const std::vector<Row> operations = {
        {"Push", [](VBSTack& s) { s.Push(longValue(99)); }},
        {"pop", [](VBSTack& s) { (void)s.pop(); }},
        {"GetItem", [](VBSTack& s) { (void)s.GetItem(longValue(2)); }},
        {"SetItem", [](VBSTack& s) { s.SetItem(longValue(2), longValue(99)); }},
        {"Remove", [](VBSTack& s) { (void)s.Remove(longValue(2)); }},
        {"Insert", [](VBSTack& s) { s.Insert(longValue(99), longValue(3)); }},
        {"Sort", [](VBSTack& s) { s.Sort(); }},
        {"Concat with itself", [](VBSTack& s) { s.Concat(s); }},
        {"ArrayCopy", [](VBSTack& s) { (void)s.ArrayCopy(); }},
        {"Subset", [](VBSTack& s) { (void)s.Subset(kMin, kMax); }},
    };
    // Each written count is tried with every operation on a fresh stack of three Longs. The counts
    // are far below, just below, at, between and past the real items, and far above. Afterwards
    // the slots must hold only Empty or Long values, the only kinds any of these operations
    // stores.
    for (const std::int32_t written : {kMin, -1, 0, 2, 4, kMax}) {
        for (const Row& operation : operations) {
            SCOPED_TRACE(std::string(operation.name) + " after count = " + std::to_string(written));
            const auto stack = stackOf({longValue(30), longValue(10), longValue(20)});
            stack->count = written;
            // A refusal is accepted; only what the operation leaves in the slots is checked.
            try {
                operation.run(*stack);
            } catch (const RuntimeError&) {
            }
            for (const Variant& slot : slotsOf(*stack)) {
                EXPECT_TRUE(slot.isEmpty() || slot.kind() == Variant::Kind::Long);
            }
        }
    }
}

// pop lowers the count by one and brings a count below 0 back to 0: so even the lowest count
// that can be written ends in the emptied shape, not in an overflow.
TEST(VBSTack, PopBringsACountWrittenBelowOneToTheEmptiedShape) {
    // A written 0 is included to show it behaves like a count that pop brought to 0, still giving
    // Empty and the emptied shape.
    for (const std::int32_t written : {std::numeric_limits<std::int32_t>::min(), -1, 0}) {
        SCOPED_TRACE("count = " + std::to_string(written));
        const auto stack = stackOf({longValue(10), longValue(20)});
        stack->count = written;
        EXPECT_TRUE(stack->pop().isEmpty());
        EXPECT_TRUE(hasShape(*stack, Shape::Emptied));
    }
}

// A long run of random operations checked after each step against a plain vector.
TEST_F(VBSTackObjects, RandomOperationsMatchAPlainList) {
    // A fixed seed makes every run take the same 4000 steps, so the step number in a failure
    // message repeats.
    std::mt19937 random(20240611);
    VBSTack stack;
    std::vector<Variant> model;
    bool used = false;  // whether the stack has had an array yet
    for (int step = 0; step < 4000; ++step) {
        const auto n = static_cast<std::int32_t>(model.size());
        // The ranges split the draws as follows: 35 Push, 15 pop, 15 Insert, 15 Remove, 8 SetItem,
        // 2 Free, 3 self-Append, and the rest Subset. When a branch needs items and the stack has
        // none, the draw falls through to a later branch.
        const int operation = std::uniform_int_distribution<int>(0, 99)(random);
        // Two steps in three push a new Counted object and the third a Long, so reference counting
        // is exercised throughout.
        const Variant item =
            step % 3 ? Variant(makeRef<Counted>(step)) : longValue(static_cast<std::int32_t>(step));
        auto index = [&](std::int32_t last) {
            return std::uniform_int_distribution<std::int32_t>(0, last)(random);
        };
        if (operation < 35) {
            stack.Push(item);
            model.push_back(item);
            used = true;
        } else if (operation < 50) {
            // used is set by every operation that can give a new stack its slot array, even when
            // it adds nothing, such as pop or Free on a new stack. This lets the expected shape
            // tell never used from emptied.
            const Variant got = stack.pop();
            EXPECT_TRUE(same(got, model.empty() ? Variant() : model.back()));
            if (!model.empty()) {
                model.pop_back();
            }
            used = true;
        } else if (operation < 65) {
            const std::int32_t i = index(n);
            stack.Insert(item, longValue(i));
            model.insert(model.begin() + i, item);
            used = true;
        } else if (operation < 80 && n > 0) {
            const std::int32_t i = index(n - 1);
            EXPECT_TRUE(stack.Remove(longValue(i)).isEmpty());
            model.erase(model.begin() + i);
        } else if (operation < 88 && n > 0) {
            const std::int32_t i = index(n - 1);
            // The index is passed as an Integer here, so a 16-bit index must reach the same slot a
            // Long would.
            stack.SetItem(integer(static_cast<std::int16_t>(i)), item);
            model[static_cast<std::size_t>(i)] = item;
        } else if (operation < 90) {
            stack.Free();
            model.clear();
            used = true;
        } else if (operation < 93 && n < 500) {
            // The stack is appended onto itself only below 500 items, which keeps the doublings
            // small.
            stack.Append(stack);
            const std::vector<Variant> half = model;
            model.insert(model.end(), half.begin(), half.end());
        } else if (n > 0) {
            const std::int32_t start = index(n - 1);
            // end may fall before start, and then the subset is empty, as the model's max(start,
            // end) reflects.
            const std::int32_t end = index(n);
            const std::vector<Variant> expected(model.begin() + start,
                                                model.begin() + std::max(start, end));
            ASSERT_TRUE(sameItems(itemsOf(*stack.Subset(start, end)), expected));
        }
        const auto size = static_cast<std::int32_t>(model.size());
        // The expected shape follows from the model's size and from used.
        ASSERT_TRUE(hasShape(
            stack, size > 0 ? Shape::Holding : (used ? Shape::Emptied : Shape::NeverUsed), size))
            << "step " << step;
        ASSERT_TRUE(sameItems(itemsOf(stack), model)) << "step " << step;
    }
}

}  // namespace
}  // namespace drawonme
