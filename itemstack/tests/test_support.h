#pragma once

// Helpers shared by the item stack tests: an object class that counts its live instances,
// a fixture that checks every object is gone at the end of a test, and ways to build and
// read a stack as a list of values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "itemstack/runtime_error.h"
#include "itemstack/tests/bit_cast.h"
#include "itemstack/vbstack.h"

namespace drawonme {

// Lets gtest print a Variant in failure messages.
inline void PrintTo(const Variant& value, std::ostream* out) {
    *out << value.describe();
}

namespace testing {

// An object of the system that counts how many of its kind are alive.
class Counted final : public Object {
  public:
    static constexpr std::string_view kClassName = "Counted";

    explicit Counted(int id = 0) : id(id) { ++s_live; }
    ~Counted() override { --s_live; }

    [[nodiscard]] std::string_view className() const noexcept override { return kClassName; }
    // Answers "id".
    [[nodiscard]] Variant member(std::string_view name) const override {
        if (name == "id") {
            return Variant(static_cast<std::int32_t>(id));
        }
        return Object::member(name);
    }

    [[nodiscard]] static int live() noexcept { return s_live; }

    int id;

  private:
    static inline int s_live = 0;
};

// Every test that makes Counted objects checks that none outlives it: a missing release
// shows as a leak here, a double release as a count below the start.
class LiveObjects : public ::testing::Test {
  protected:
    void SetUp() override { m_liveAtStart = Counted::live(); }
    void TearDown() override {
        EXPECT_EQ(Counted::live(), m_liveAtStart) << "Counted objects leaked or over-released";
    }

  private:
    int m_liveAtStart = 0;
};

inline Variant integer(std::int16_t value) {
    return Variant(value);
}
inline Variant longValue(std::int32_t value) {
    return Variant(value);
}
inline Variant text(std::string_view value) {
    return Variant(value);
}

// Same kind and same value; numbers compare bit for bit, so the sign of a zero and a NaN
// count, and objects compare by identity.
inline bool same(const Variant& a, const Variant& b) {
    if (a.kind() != b.kind()) {
        return false;
    }
    switch (a.kind()) {
        case Variant::Kind::Empty:
            return true;
        case Variant::Kind::Integer:
        case Variant::Kind::Long:
        case Variant::Kind::Boolean:
            return a.toLong() == b.toLong();
        case Variant::Kind::Single:
            return bitCast<std::uint32_t>(a.toSingle()) == bitCast<std::uint32_t>(b.toSingle());
        case Variant::Kind::Double:
            return bitCast<std::uint64_t>(a.toDouble()) == bitCast<std::uint64_t>(b.toDouble());
        case Variant::Kind::String:
            return a.text() == b.text();
        case Variant::Kind::Object:
            return a.objectOrNull() == b.objectOrNull();
    }
    return false;
}

// Compares through same() and prints both sides when they differ.
inline ::testing::AssertionResult sameItems(const std::vector<Variant>& actual,
                                            const std::vector<Variant>& expected) {
    bool equal = actual.size() == expected.size();
    for (std::size_t i = 0; equal && i < actual.size(); ++i) {
        equal = same(actual[i], expected[i]);
    }
    if (equal) {
        return ::testing::AssertionSuccess();
    }
    auto render = [](const std::vector<Variant>& items) {
        std::string out = "{";
        for (const Variant& item : items) {
            out += (out.size() > 1 ? ", " : "") + item.describe();
        }
        return out + "}";
    };
    return ::testing::AssertionFailure()
           << "items " << render(actual) << ", expected " << render(expected);
}

inline Ref<VBSTack> stackOf(std::initializer_list<Variant> items) {
    auto stack = makeRef<VBSTack>();
    for (const Variant& item : items) {
        stack->Push(item);
    }
    return stack;
}

inline Ref<VBSTack> stackOf(const std::vector<Variant>& items) {
    auto stack = makeRef<VBSTack>();
    for (const Variant& item : items) {
        stack->Push(item);
    }
    return stack;
}

// The items 0 to count - 1, read through GetItem.
inline std::vector<Variant> itemsOf(const VBSTack& stack) {
    std::vector<Variant> items;
    for (std::int32_t i = 0; i < stack.count; ++i) {
        items.push_back(stack.GetItem(longValue(i)));
    }
    return items;
}

// Every slot up to the upper bound, the spare slot of an emptied stack included.
inline std::vector<Variant> slotsOf(const VBSTack& stack) {
    std::vector<Variant> slots;
    for (std::int32_t i = 0; i <= stack.upperBound(); ++i) {
        slots.push_back(stack.GetItem(longValue(i)));
    }
    return slots;
}

// The three shapes of a stack.
enum class Shape { NeverUsed, Holding, Emptied };

inline ::testing::AssertionResult hasShape(const VBSTack& stack, Shape shape,
                                           std::int32_t count = 0) {
    const bool ok = shape == Shape::NeverUsed
                        ? stack.count == 0 && !stack.hasArray() && stack.upperBound() == -1
                    : shape == Shape::Emptied
                        ? stack.count == 0 && stack.hasArray() && stack.upperBound() == 0
                        : stack.count == count && count >= 1 && stack.hasArray() &&
                              stack.upperBound() == count - 1;
    if (ok) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "count " << stack.count << ", array " << (stack.hasArray() ? "present" : "absent")
           << ", upper bound " << stack.upperBound();
}

// A full picture of a stack, to check that a failed operation changed nothing.
struct Snapshot {
    std::int32_t count;
    bool hasArray;
    std::vector<Variant> slots;

    explicit Snapshot(const VBSTack& stack)
        : count(stack.count), hasArray(stack.hasArray()), slots(slotsOf(stack)) {}
};

inline ::testing::AssertionResult unchanged(const VBSTack& stack, const Snapshot& before) {
    if (stack.count != before.count || stack.hasArray() != before.hasArray) {
        return ::testing::AssertionFailure()
               << "count " << stack.count << " (was " << before.count << "), array "
               << stack.hasArray() << " (was " << before.hasArray << ")";
    }
    return sameItems(slotsOf(stack), before.slots);
}

// Runs `operation`, which must throw RuntimeError, and returns the error's message; records a
// failure (and returns "") when nothing is thrown.
template <class Operation>
std::string runtimeErrorOf(Operation&& operation) {
    try {
        operation();
    } catch (const RuntimeError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no error";
    return {};
}

}  // namespace testing
}  // namespace drawonme
