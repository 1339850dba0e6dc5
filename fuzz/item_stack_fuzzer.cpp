// Fuzzes VBSTack: the input is a sequence of operations on two stacks, A and B, with values
// of every kind. After every step both stacks are compared with a plain model (a vector of
// values and the array's shape), the invariants between count and the bounds are checked,
// and so are the reference counts of the objects they hold. An operation may fail only
// where the stack documents it (an index that does not convert or lies outside the limits
// of Remove and Insert, a Sort of items that cannot be compared), and then it must throw
// RuntimeError and leave the stack as it was.
//
// One operation writes `count` from outside. The model then loses track until the stack's
// own operations bring the invariants back; meanwhile only memory safety is checked (the
// operations must stay within the array), and the model is read back from the stack once the
// invariants hold again.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "itemstack/object.h"
#include "itemstack/runtime_error.h"
#include "itemstack/variant.h"
#include "itemstack/vbstack.h"

namespace drawonme {

namespace fuzz {
// Defines the name that fail prints at the start of every report from this target.
const char* const kTargetName = "item_stack_fuzzer";
}

namespace {

using fuzz::check;
using fuzz::fail;

using Kind = Variant::Kind;

// An object that the stacks can hold; only its reference count matters.
class Token final : public Object {
  public:
    static constexpr std::string_view kClassName = "Token";
    // Token adds only a class name; the checks read nothing from it but the reference count kept
    // by its Object base.
    [[nodiscard]] std::string_view className() const noexcept override { return kClassName; }
};

// A value as the model sees it: plain data, holding no reference.
struct Value {
    Kind kind = Kind::Empty;
    // Integer, Long and Boolean share this field; a Boolean is stored as -1 for True and 0 for
    // False, as value() and indexValue() build it.
    std::int32_t integer = 0;  // Integer, Long, Boolean
    float single = 0;          // Single
    double number = 0;         // Double
    std::string text;          // String
    // A raw pointer that owns no reference, so copying or dropping a model never changes the
    // counts that verify() compares.
    Object* object = nullptr;  // Object (nullptr: Nothing)

    // Integer is narrowed to 16 bits, which is exact because value() draws Integers as int16 and
    // indexValue() keeps them within a few hundred. An object is wrapped in a Ref, so the returned
    // Variant holds one reference; a null object becomes Nothing.
    [[nodiscard]] Variant toVariant() const {
        switch (kind) {
            case Kind::Empty:
                return {};
            case Kind::Integer:
                return Variant(static_cast<std::int16_t>(integer));
            case Kind::Long:
                return Variant(integer);
            case Kind::Single:
                return Variant(single);
            case Kind::Double:
                return Variant(number);
            case Kind::Boolean:
                return Variant::boolean(integer != 0);
            case Kind::String:
                return Variant(std::string_view(text));
            case Kind::Object:
                return object ? Variant(Ref<Object>(object)) : Variant::nothing();
        }
        // Reached only for a kind outside the enumerators handled above; it also keeps the
        // function from ending without a return.
        fail("unknown kind");
    }

    // The exact numeric value of a number, Empty as 0; nullopt for the other kinds.
    [[nodiscard]] std::optional<double> numeric() const {
        switch (kind) {
            case Kind::Empty:
                return 0.0;
            case Kind::Integer:
            case Kind::Long:
            case Kind::Boolean:
                return integer;
            case Kind::Single:
                return single;
            case Kind::Double:
                return number;
            case Kind::String:
            case Kind::Object:
                return std::nullopt;
        }
        return std::nullopt;
    }

    // Only for failure reports; an object is not printed, only its kind.
    [[nodiscard]] std::string describe() const {
        return "kind " + std::to_string(static_cast<int>(kind)) + " int " +
               std::to_string(integer) + " single " + std::to_string(single) + " double " +
               std::to_string(number) + " text \"" + text + "\"";
    }
};

// True when the Variant holds exactly this value: same kind, same bits, same object.
bool holds(const Variant& actual, const Value& expected) {
    if (actual.kind() != expected.kind) {
        return false;
    }
    switch (expected.kind) {
        case Kind::Empty:
            return true;
        case Kind::Integer:
        case Kind::Long:
        case Kind::Boolean:
            return actual.toLong() == expected.integer;
        case Kind::Single:
            return std::bit_cast<std::uint32_t>(actual.toSingle()) ==
                   std::bit_cast<std::uint32_t>(expected.single);
        case Kind::Double:
            return std::bit_cast<std::uint64_t>(actual.toDouble()) ==
                   std::bit_cast<std::uint64_t>(expected.number);
        case Kind::String:
            return actual.text() == expected.text;
        case Kind::Object:
            return actual.objectOrNull() == expected.object;
    }
    return false;
}

// The conversion of an index to a signed 32-bit integer: exact for integers, Empty is 0,
// fractions round half to even; nullopt where it must fail.
std::optional<std::int32_t> indexOf(const Value& index) {
    const std::optional<double> x = index.numeric();
    if (!x || std::isnan(*x)) {
        return std::nullopt;
    }
    double rounded = std::floor(*x);
    const double fraction = *x - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0)) {
        rounded += 1;
    }
    // Written as a negated conjunction so that any value that is not a number also fails here.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

// The model of one stack: its items and the shape of its slot array.
struct StackModel {
    // Absent means no slot array (upper bound -1). Holding means one slot per item. Emptied means
    // an array of one slot while count is 0, which the model expects after Free or after the last
    // item is popped or removed.
    enum class Shape { Absent, Holding, Emptied };

    Shape shape = Shape::Absent;
    std::vector<Value> items;  // not empty exactly when Holding
    // In the emptied shape, GetItem(0) still reads this slot and SetItem(0) writes it without
    // changing count.
    Value spare;               // the spare slot of the emptied shape

    [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(items.size()); }
    [[nodiscard]] std::int32_t upperBound() const {
        switch (shape) {
            case Shape::Absent:
                return -1;
            case Shape::Emptied:
                return 0;
            case Shape::Holding:
                return count() - 1;
        }
        return -1;
    }
    // Callers pass only 0 through upperBound(), so in the emptied shape only index 0 arrives here
    // and maps to the spare slot.
    [[nodiscard]] Value& slot(std::int32_t i) {
        return shape == Shape::Emptied ? spare : items[static_cast<std::size_t>(i)];
    }
    [[nodiscard]] const Value& slot(std::int32_t i) const {
        return shape == Shape::Emptied ? spare : items[static_cast<std::size_t>(i)];
    }
    void empty() {
        items.clear();
        shape = Shape::Emptied;
        // The model expects the remaining slot of an emptied stack to read as Empty.
        spare = {};
    }
    // The slot that GetItem and SetItem reach with this index, or nullptr. Sets `fails` when
    // the index does not convert.
    Value* reach(const Value& index, bool& fails) {
        const std::optional<std::int32_t> i = indexOf(index);
        fails = !i;
        // Dereferencing numeric() is sound here because a converted index implies a numeric value.
        if (!i || *i < 0 || !(*index.numeric() <= upperBound())) {
            return nullptr;
        }
        return &slot(*i);
    }
    // Appending nothing leaves the shape as it was, so concatenating an empty stack keeps an
    // Absent or Emptied target unchanged.
    void append(const std::vector<Value>& more) {
        if (more.empty()) {
            return;
        }
        const std::vector<Value> copy = more;  // `more` may be `items`
        items.insert(items.end(), copy.begin(), copy.end());
        shape = Shape::Holding;
    }
};

// Reached only for items that sortFails accepts. If either item is a String, the other is a String
// or Empty, so texts are compared: "10" sorts before "2", and Empty sorts first. Otherwise NaN
// sorts after every number, and two NaNs count as equal.
bool sortsBefore(const Value& a, const Value& b) {
    if (a.kind == Kind::String || b.kind == Kind::String) {
        return a.text < b.text;  // Empty's text is ""
    }
    const double x = *a.numeric();
    const double y = *b.numeric();
    if (std::isnan(x) || std::isnan(y)) {
        return !std::isnan(x) && std::isnan(y);
    }
    return x < y;
}

// Whether Sort must fail on these items: an object or Nothing among them, or numbers
// beside strings. Empty goes with either.
bool sortFails(const std::vector<Value>& items) {
    bool numbers = false;
    bool strings = false;
    for (const Value& item : items) {
        if (item.kind == Kind::Object) {
            return true;
        }
        if (item.kind == Kind::String) {
            strings = true;
        } else if (item.kind != Kind::Empty) {
            numbers = true;
        }
    }
    return numbers && strings;
}

// A stable insertion sort, plainly written: the order Sort must give.
void sortModel(std::vector<Value>& items) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && sortsBefore(items[j], items[j - 1]); --j) {
            std::swap(items[j], items[j - 1]);
        }
    }
}

// Stacks larger than this are not grown further: Concat of a stack with itself doubles it.
constexpr std::int32_t kMaxItems = 128;

// Drives two real stacks, A at index 0 and B at index 1, beside their models. Each step reads one
// operation from the input, applies it to the stack and the model, and then verifies both stacks.
class Session {
  public:
    explicit Session(FuzzedDataProvider& input) : m_in(input) {
        for (auto& token : m_tokens) {
            // Each token starts with the single reference held here, which verify() counts as the
            // pool's.
            token = makeRef<Token>();
        }
    }

    void run() {
        // A's tag holds token 0 for the whole session, so verify() can detect any operation that
        // changes or releases the tag.
        m_stacks[0]->tag = Variant(m_tokens[0]);
        // When the input runs out partway through a step, FuzzedDataProvider supplies default
        // values, so the last step still completes.
        while (m_in.remaining_bytes() > 0) {
            step();
        }
        // Teardown order: the tag is cleared and both stacks are dropped first, so that any
        // reference a stack failed to release shows up in the token counts.
        m_stacks[0]->tag = Variant();
        m_stacks = {};
        m_models = {};
        for (const auto& token : m_tokens) {
            check(token->refCount() == 1, "a token kept references after the stacks went");
        }
    }

  private:
    // kMaxValue is what ConsumeEnum uses to pick uniformly among the operations.
    enum class Op : std::uint8_t {
        Push,
        Pop,
        Free,
        GetItem,
        SetItem,
        Remove,
        Insert,
        Concat,
        ConcatSelf,
        Append,
        ArrayCopy,
        Subset,
        Sort,
        Clamp,
        WriteCount,
        kMaxValue = WriteCount,
    };

    void step() {
        const Op op = m_in.ConsumeEnum<Op>();
        const std::size_t which = m_in.ConsumeBool() ? 1 : 0;
        VBSTack& stack = *m_stacks[which];
        StackModel& model = m_models[which];
        switch (op) {
            case Op::Push: {
                const Value item = value();
                // While count is wild, the stack's own count is the only size known.
                if (m_wild && stack.count > kMaxItems) {
                    break;  // would grow the array to the written count
                }
                if (!m_wild && model.count() >= kMaxItems) {
                    break;
                }
                // The Variant built here is a temporary, so the stack must take its own reference
                // for the counts in verify() to match.
                stack.Push(item.toVariant());
                model.items.push_back(item);
                model.shape = StackModel::Shape::Holding;
                break;
            }
            case Op::Pop: {
                // Pop runs even while count is wild, where only memory safety is checked.
                const Variant top = stack.pop();
                if (!m_wild) {
                    Value expected;
                    // Popping a stack with no items must return Empty, and afterwards the model
                    // expects the emptied shape even if the stack had no array before.
                    if (!model.items.empty()) {
                        expected = model.items.back();
                        model.items.pop_back();
                    }
                    if (model.items.empty()) {
                        model.empty();
                    }
                    check(holds(top, expected), "pop returned the wrong item", expected.describe());
                }
                break;
            }
            // Free is expected to leave one Empty slot rather than no array.
            case Op::Free:
                stack.Free();
                model.empty();
                break;
            case Op::GetItem: {
                // When the index does not convert, attempt() returns Empty and records the error.
                // expectOutcome then requires that a failure happened exactly when the model
                // predicts one.
                const Value index = indexValue(model);
                const Variant item = attempt([&] { return stack.GetItem(index.toVariant()); });
                if (!m_wild) {
                    bool fails = false;
                    const Value* slot = model.reach(index, fails);
                    expectOutcome(fails, "GetItem", index);
                    check(fails || holds(item, slot ? *slot : Value{}), "GetItem returned",
                          index.describe());
                }
                break;
            }
            case Op::SetItem: {
                const Value index = indexValue(model);
                const Value item = value();
                attempt([&] {
                    stack.SetItem(index.toVariant(), item.toVariant());
                    return Variant();
                });
                if (!m_wild) {
                    bool fails = false;
                    Value* slot = model.reach(index, fails);
                    expectOutcome(fails, "SetItem", index);
                    // An index outside the bounds is silently ignored, and writing the spare slot
                    // of an emptied stack leaves count at 0.
                    if (slot) {
                        *slot = item;
                    }
                }
                break;
            }
            case Op::Remove: {
                const Value index = indexValue(model);
                const Variant result = attempt([&] { return stack.Remove(index.toVariant()); });
                if (!m_wild) {
                    const std::optional<std::int32_t> i = indexOf(index);
                    // Unlike GetItem, the rounded index is tested against count, not against the
                    // upper bound. Remove(0) on an emptied stack therefore fails even though slot
                    // 0 exists.
                    const bool fails = !i || *i < 0 || *i >= model.count();
                    expectOutcome(fails, "Remove", index);
                    // When Remove throws, attempt() yields Empty too, so this check holds on both
                    // paths.
                    check(result.isEmpty(), "Remove returned something other than Empty");
                    if (!fails) {
                        model.items.erase(model.items.begin() + *i);
                        if (model.items.empty()) {
                            model.empty();
                        }
                    }
                }
                break;
            }
            case Op::Insert: {
                // The item is read before the index; swapping them would change how every existing
                // input decodes.
                const Value item = value();
                const Value index = indexValue(model);
                if (!m_wild && model.count() >= kMaxItems) {
                    break;
                }
                attempt([&] {
                    stack.Insert(item.toVariant(), index.toVariant());
                    return Variant();
                });
                if (!m_wild) {
                    const std::optional<std::int32_t> i = indexOf(index);
                    // An index equal to count is accepted and appends at the end; inserting into
                    // an Absent or Emptied stack makes it Holding.
                    const bool fails = !i || *i < 0 || *i > model.count();
                    expectOutcome(fails, "Insert", index);
                    if (!fails) {
                        model.items.insert(model.items.begin() + *i, item);
                        model.shape = StackModel::Shape::Holding;
                    }
                }
                break;
            }
            case Op::Concat:
            case Op::Append:
            case Op::ConcatSelf: {
                // Concat and Append take the other stack; ConcatSelf concatenates a stack onto
                // itself. The model expects both Concat and Append to add the source's items after
                // the target's.
                const std::size_t from = op == Op::ConcatSelf ? which : 1 - which;
                VBSTack& source = *m_stacks[from];
                // While count is wild the models cannot be trusted, so the raw counts decide
                // whether the result could grow too large.
                if (m_wild ? (stack.count > kMaxItems || source.count > kMaxItems)
                           : model.count() + m_models[from].count() > kMaxItems) {
                    break;
                }
                if (op == Op::Append) {
                    stack.Append(source);
                } else {
                    stack.Concat(source);
                }
                if (!m_wild) {
                    model.append(m_models[from].items);
                }
                break;
            }
            case Op::ArrayCopy: {
                const Ref<VBSTack> copy = stack.ArrayCopy();
                // The copy is checked first and then replaces the other stack, so a copy of B
                // becomes A and a copy of A becomes B.
                check(copy && copy.get() != &stack, "ArrayCopy did not give a new stack");
                StackModel expected;
                if (!m_wild) {
                    // Building the expectation through append means a copy of an emptied stack is
                    // expected to have no array at all.
                    expected.append(model.items);
                }
                replaceOther(which, copy, expected);
                break;
            }
            case Op::Subset: {
                const std::int32_t start = bound(model);
                const std::int32_t end = bound(model);
                // The start is read before the end, so their order in the input is fixed.
                const Ref<VBSTack> part = stack.Subset(start, end);
                check(part && part.get() != &stack, "Subset did not give a new stack");
                StackModel expected;
                if (!m_wild) {
                    // end is exclusive: with five items, start -2 and end 3 give items 0 to 2. A
                    // range that is empty or outside the items gives a stack with no array.
                    const std::int64_t first = std::max<std::int64_t>(start, 0);
                    const std::int64_t last = std::min<std::int64_t>(end, model.count());
                    for (std::int64_t i = first; i < last; ++i) {
                        expected.items.push_back(model.items[static_cast<std::size_t>(i)]);
                    }
                    if (!expected.items.empty()) {
                        expected.shape = StackModel::Shape::Holding;
                    }
                }
                replaceOther(which, part, expected);
                break;
            }
            case Op::Sort: {
                attempt([&] {
                    stack.Sort();
                    return Variant();
                });
                if (!m_wild) {
                    // With fewer than two items nothing is compared, so sorting a single object or
                    // Nothing must succeed.
                    const bool fails = model.items.size() >= 2 && sortFails(model.items);
                    expectOutcome(fails, "Sort", {});
                    if (!fails) {
                        sortModel(model.items);
                    }
                }
                break;
            }
            case Op::Clamp: {
                const float v = single();
                const float lower = single();
                const float upper = single();
                // Clamp takes no stack. The expectation is computed with plain comparisons: a NaN
                // v yields lower, a NaN lower passes through, and lower above upper yields upper.
                const float result = VBSTack::Clamp(v, lower, upper);
                const float m = v >= lower ? v : lower;
                const float expected = m > upper ? upper : m;
                // The comparison is bitwise, so a -0.0 v against a 0.0 lower must come back as
                // -0.0.
                check(
                    std::bit_cast<std::uint32_t>(result) == std::bit_cast<std::uint32_t>(expected),
                    "Clamp",
                    std::to_string(v) + " " + std::to_string(lower) + " " + std::to_string(upper) +
                        " gave " + std::to_string(result));
                break;
            }
            case Op::WriteCount: {
                const std::int32_t n = stack.upperBound() + 1;  // the slots, a few hundred at most
                constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
                constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
                // The choices are the extremes, small negatives, zero, one short of the slots, and
                // values past the array, so every way count can disagree with the bounds is tried.
                const std::array<std::int32_t, 8> written = {kMin,  -2,    -1,    0,
                                                             n - 1, n + 1, n + 3, kMax};
                stack.count = m_in.PickValueInArray(written);
                m_wild = true;
                break;
            }
        }
        // Clears the error so that one left by a wild step, or by an operation not checked by
        // expectOutcome, cannot be read by a later step.
        m_error.reset();
        verify();
    }

    // Runs one operation, keeping the RuntimeError it may throw for expectOutcome.
    template <class F>
    Variant attempt(F operation) {
        try {
            return operation();
        } catch (const RuntimeError& error) {
            m_error = error.what();
            return {};
        }
    }

    // The index appears only in the report; Sort passes an Empty value.
    void expectOutcome(bool fails, const char* operation, const Value& index) {
        if (fails != m_error.has_value()) {
            fail(operation, (fails ? std::string("did not fail") : "failed: " + *m_error) +
                                " with index " + index.describe());
        }
    }

    // Replaces the other stack with a stack that an operation returned, after comparing the
    // new stack with what it must hold.
    void replaceOther(std::size_t which, const Ref<VBSTack>& result, const StackModel& expected) {
        // A new stack must not inherit the tag, since token 0 is counted once, for A's tag alone.
        check(result->tag.isEmpty(), "a new stack's tag is not Empty");
        if (!m_wild) {
            compare(*result, expected, "new stack");
        }
        const std::size_t other = 1 - which;
        // When the result becomes A, it receives token 0 in its tag, so the tag and reference
        // checks in verify() stay valid. Assigning over the old stack releases that stack's
        // references.
        if (other == 0) {
            result->tag = Variant(m_tokens[0]);
        }
        m_stacks[other] = result;
        m_models[other] = expected;
        if (m_wild) {
            // While count is wild, the new stack's model is taken from the stack itself; verify()
            // rereads it anyway once both stacks are consistent.
            m_models[other] = readBack(*result);
        }
    }

    // The invariants between count and the bounds of the slot array.
    static bool consistent(const VBSTack& stack) {
        const std::int32_t ub = stack.upperBound();
        if (stack.count < 0 || stack.hasArray() != (ub >= 0)) {
            return false;
        }
        return stack.count > 0 ? ub == stack.count - 1 : ub <= 0;
    }

    // A model read from a stack that is consistent again after `count` was written.
    static StackModel readBack(const VBSTack& stack) {
        StackModel model;
        if (!stack.hasArray()) {
            return model;
        }
        std::vector<Value> slots;
        for (std::int32_t i = 0; i <= stack.upperBound(); ++i) {
            // Long indices always convert, so GetItem cannot throw here.
            slots.push_back(valueOf(stack.GetItem(Variant(i))));
        }
        if (stack.count == 0) {
            model.shape = StackModel::Shape::Emptied;
            model.spare = slots[0];
        } else {
            model.shape = StackModel::Shape::Holding;
            model.items = slots;
        }
        return model;
    }

    // The reverse of toVariant. It keeps only the object's raw pointer, so no reference outlives
    // the Variant.
    static Value valueOf(const Variant& v) {
        Value value;
        value.kind = v.kind();
        switch (v.kind()) {
            case Kind::Empty:
                break;
            case Kind::Integer:
            case Kind::Long:
            case Kind::Boolean:
                value.integer = v.toLong();
                break;
            case Kind::Single:
                value.single = v.toSingle();
                break;
            case Kind::Double:
                value.number = v.toDouble();
                break;
            case Kind::String:
                value.text = std::string(v.text());
                break;
            case Kind::Object:
                value.object = v.objectOrNull();
                break;
        }
        return value;
    }

    // Consistency is checked first, so the bound-based checks below rely on it. Reading at index
    // upper bound + 1, which is 0 for a stack with no array, and at -1 must give Empty without
    // throwing.
    static void compare(const VBSTack& stack, const StackModel& model, const char* which) {
        const std::string name(which);
        check(consistent(stack), "count and bounds disagree", name);
        check(stack.count == model.count(), "count",
              name + " " + std::to_string(stack.count) + " expected " +
                  std::to_string(model.count()));
        check(stack.hasArray() == (model.shape != StackModel::Shape::Absent), "shape", name);
        check(stack.upperBound() == model.upperBound(), "upper bound", name);
        for (std::int32_t i = 0; i <= model.upperBound(); ++i) {
            check(holds(stack.GetItem(Variant(i)), model.slot(i)), "slot",
                  name + " " + std::to_string(i) + " expected " + model.slot(i).describe());
        }
        check(stack.GetItem(Variant(model.upperBound() + 1)).isEmpty(), "past the end", name);
        check(stack.GetItem(Variant(-1)).isEmpty(), "before the start", name);
    }

    void verify() {
        // Nothing is compared until both stacks are consistent again. At that point the session
        // leaves the wild state and rebuilds both models from the stacks, so values written while
        // wild are adopted, not checked.
        if (m_wild) {
            if (!consistent(*m_stacks[0]) || !consistent(*m_stacks[1])) {
                return;
            }
            m_wild = false;
            m_models[0] = readBack(*m_stacks[0]);
            m_models[1] = readBack(*m_stacks[1]);
        }
        compare(*m_stacks[0], m_models[0], "A");
        compare(*m_stacks[1], m_models[1], "B");
        check(m_stacks[0]->tag.objectOrNull() == m_tokens[0].get(), "an operation changed tag");
        // Each token: one reference from the pool, one from A's tag, one per slot holding it.
        for (const auto& token : m_tokens) {
            // For example, token 1 stored once in A and twice in B, one of those in an emptied
            // spare slot, must have a count of 4. No temporary Variant from the step is still
            // alive at this point.
            std::uint32_t expected = 1 + (token == m_tokens[0] ? 1 : 0);
            for (const StackModel& model : m_models) {
                for (std::int32_t i = 0; i <= model.upperBound(); ++i) {
                    expected += model.slot(i).object == token.get() ? 1 : 0;
                }
            }
            check(token->refCount() == expected, "reference count",
                  std::to_string(token->refCount()) + " expected " + std::to_string(expected));
        }
    }

    float single() {
        // The specials cover signed zeros, NaNs of both signs, infinities, the smallest denormal
        // and the largest value. Otherwise any bit pattern is taken, including NaNs with any
        // payload.
        static constexpr std::array<float, 12> kSpecial = {
            0.0F,
            -0.0F,
            1.0F,
            -1.0F,
            std::numeric_limits<float>::quiet_NaN(),
            -std::numeric_limits<float>::quiet_NaN(),
            std::numeric_limits<float>::infinity(),
            -std::numeric_limits<float>::infinity(),
            std::numeric_limits<float>::denorm_min(),
            std::numeric_limits<float>::max(),
            2.5F,
            0.5F,
        };
        if (m_in.ConsumeBool()) {
            return m_in.PickValueInArray(kSpecial);
        }
        return std::bit_cast<float>(m_in.ConsumeIntegral<std::uint32_t>());
    }

    double dbl() {
        // The specials sit at the edges of index conversion: 0.49999999999999994 rounds to 0,
        // 2147483647.5 rounds to even and falls out of range, and -2147483648.5 rounds to
        // -2147483648, which stays in range.
        static constexpr std::array<double, 14> kSpecial = {
            0.0,
            -0.0,
            0.5,
            -0.5,
            2.5,
            0.49999999999999994,
            2147483647.0,
            2147483647.5,
            -2147483648.5,
            -2147483649.0,
            std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::denorm_min(),
            1e300,
        };
        if (m_in.ConsumeBool()) {
            return m_in.PickValueInArray(kSpecial);
        }
        return std::bit_cast<double>(m_in.ConsumeIntegral<std::uint64_t>());
    }

    // A value of any kind.
    Value value() {
        Value v;
        // Strings take two of the ten choices, so they come twice as often as any other kind.
        switch (m_in.ConsumeIntegralInRange<int>(0, 9)) {
            case 0:
                break;
            case 1:
                v.kind = Kind::Integer;
                // Drawn as 16 bits so that the narrowing in toVariant loses nothing.
                v.integer = m_in.ConsumeIntegral<std::int16_t>();
                break;
            case 2:
                v.kind = Kind::Long;
                v.integer = m_in.ConsumeIntegral<std::int32_t>();
                break;
            case 3:
                v.kind = Kind::Single;
                v.single = single();
                break;
            case 4:
                v.kind = Kind::Double;
                v.number = dbl();
                break;
            case 5:
                v.kind = Kind::Boolean;
                v.integer = m_in.ConsumeBool() ? -1 : 0;
                break;
            case 6:
            case 7:
                v.kind = Kind::String;
                v.text = m_in.PickValueInArray(m_strings);
                break;
            case 8:
                v.kind = Kind::Object;
                v.object = m_in.PickValueInArray(m_tokens).get();
                break;
            case 9:
                v.kind = Kind::Object;  // Nothing
                break;
        }
        return v;
    }

    // An index: mostly a small number of some kind near the stack's bounds, sometimes any
    // value at all.
    Value indexValue(const StackModel& model) {
        // One index in eight is any value, including strings and objects, which must fail to
        // convert.
        if (m_in.ConsumeIntegralInRange<int>(0, 7) == 0) {
            return value();
        }
        // Separate statements: the order in which the bytes are read must be fixed.
        int near = m_in.ConsumeIntegralInRange<int>(-3, 3);
        // Adding count moves the probe from the start of the stack to its end.
        near += m_in.ConsumeBool() ? model.count() : 0;
        // ±0.5 exercises round-half-to-even; 0.4, 0.6 and -0.4 exercise rounding direction and
        // reach()'s comparison of the unrounded value.
        static constexpr std::array<double, 6> kFraction = {0, 0.5, -0.5, 0.4, 0.6, -0.4};
        Value v;
        switch (m_in.ConsumeIntegralInRange<int>(0, 5)) {
            case 0:
                v.kind = Kind::Integer;
                v.integer = near;
                break;
            case 1:
            case 2:
                v.kind = Kind::Long;
                v.integer = near;
                break;
            case 3:
                v.kind = Kind::Double;
                v.number = near + m_in.PickValueInArray(kFraction);
                break;
            case 4:
                v.kind = Kind::Single;
                v.single = static_cast<float>(near + m_in.PickValueInArray(kFraction));
                break;
            case 5:
                // An Empty index converts to 0 and a True one to -1.
                if (m_in.ConsumeBool()) {
                    v.kind = Kind::Boolean;
                    v.integer = m_in.ConsumeBool() ? -1 : 0;
                }  // else Empty
                break;
        }
        return v;
    }

    // A start or end for Subset.
    std::int32_t bound(const StackModel& model) {
        constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
        constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
        // One bound in four is an extreme, one in four is any 32-bit value, and half fall within
        // three of the stack's ends.
        switch (m_in.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                return m_in.PickValueInArray({kMin, kMin + 1, kMax, kMax - 1});
            case 1:
                return m_in.ConsumeIntegral<std::int32_t>();
            default:
                return m_in.ConsumeIntegralInRange<std::int32_t>(-3, model.count() + 3);
        }
    }

    // Borrowed from runSession, which keeps the provider alive for the whole session.
    FuzzedDataProvider& m_in;
    std::array<Ref<Token>, 3> m_tokens;
    // Includes an empty string, a case pair, digit strings that sort as text, a prefix pair, and a
    // string with an embedded zero byte.
    const std::array<std::string, 9> m_strings = {
        "", "a", "b", "B", "10", "2", std::string("a\0b", 3), "\xff", "ab"};
    // Index 0 is A and index 1 is B, matching m_models and the names in reports.
    std::array<Ref<VBSTack>, 2> m_stacks = {makeRef<VBSTack>(), makeRef<VBSTack>()};
    std::array<StackModel, 2> m_models;
    // Set by attempt() and read by expectOutcome within the same step.
    std::optional<std::string> m_error;
    bool m_wild = false;  // `count` was written from outside and the invariants do not hold
};

}  // namespace
}  // namespace drawonme

// Each input gets a fresh Session, with new stacks and tokens, so no state carries over between
// inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return drawonme::fuzz::runSession<drawonme::Session>(data, size);
}
