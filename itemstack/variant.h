#pragma once

// Variant: the item value. A kind together with a value: Empty, a plain number, a Boolean,
// a string, or a counted reference to an object (possibly the empty reference, Nothing).
//
// Copying a Variant copies a plain value and shares an object (one more count), so the value
// copy and the reference copy of the object model are the same C++ copy. Strings are
// immutable and shared, which is indistinguishable from copying them. A Variant is 16 bytes
// (asserted below for 64-bit targets).

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "itemstack/object.h"
#include "itemstack/runtime_error.h"

namespace drawonme {

namespace detail {
class SharedString;
}

class Variant {
  public:
    enum class Kind : std::uint8_t {
        Empty,
        Integer,  // signed 16-bit
        Long,     // signed 32-bit
        Single,   // 32-bit IEEE
        Double,   // 64-bit IEEE
        Boolean,  // 16-bit, True = -1, False = 0
        String,
        Object,  // a counted object reference, or Nothing
    };

    Variant() noexcept = default;
    Variant(std::int16_t value) noexcept;  // NOLINT(google-explicit-constructor)
    Variant(std::int32_t value) noexcept;  // NOLINT(google-explicit-constructor)
    Variant(float value) noexcept;         // NOLINT(google-explicit-constructor)
    Variant(double value) noexcept;        // NOLINT(google-explicit-constructor)
    explicit Variant(std::string_view text);
    explicit Variant(const char* text) : Variant(std::string_view(text)) {}
    template <class T>
    Variant(Ref<T> object) noexcept  // NOLINT(google-explicit-constructor)
        : m_kind(Kind::Object) {
        m_value.object = object.leak();
    }
    // A bool would otherwise become a Long 1; Booleans are made with boolean() (True is -1).
    Variant(bool) = delete;
    Variant(std::nullptr_t) = delete;  // neither a string nor an object: say which
    [[nodiscard]] static Variant boolean(bool value) noexcept;
    [[nodiscard]] static Variant nothing() noexcept { return Variant(Ref<drawonme::Object>()); }

    Variant(const Variant& other) noexcept;
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant other) noexcept;
    // Inline for the kinds that need no string: releasing an item stack's objects is a hot
    // loop of the range query.
    ~Variant() {
        if (m_kind == Kind::Object) {
            if (m_value.object) {
                m_value.object->release();
            }
        } else if (m_kind == Kind::String) {
            releaseString();
        }
    }

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }
    [[nodiscard]] bool isEmpty() const noexcept { return m_kind == Kind::Empty; }
    // The holds-an-object test: true when the value refers to an object. False for Empty,
    // plain values and Nothing.
    [[nodiscard]] bool isObject() const noexcept {
        return m_kind == Kind::Object && m_value.object != nullptr;
    }
    // True for the empty object reference only.
    [[nodiscard]] bool isNothing() const noexcept {
        return m_kind == Kind::Object && m_value.object == nullptr;
    }
    [[nodiscard]] bool isNumeric() const noexcept;

    // Converts to a signed 32-bit integer: exact for integers and Booleans (True is -1),
    // Empty is 0, a fractional value rounds half to even. Throws RuntimeError when the
    // value is out of range, NaN, or not a number.
    [[nodiscard]] std::int32_t toLong() const;
    // Converts to Single, rounding to nearest. Throws RuntimeError when the value is not a
    // number or a finite Double lies outside the Single range.
    [[nodiscard]] float toSingle() const;
    // Converts to Double, exactly. Throws RuntimeError when the value is not a number.
    [[nodiscard]] double toDouble() const;
    // The text of a String value, empty for Empty. Throws RuntimeError for other kinds.
    [[nodiscard]] std::string_view text() const;

    // The held object as a typed reference. Throws RuntimeError when the value holds no
    // object of class T.
    template <class T>
    [[nodiscard]] Ref<T> as() const {
        if (auto* typed = dynamic_cast<T*>(objectOrNull())) {
            return Ref<T>(typed);
        }
        throwNotA(T::kClassName);
    }
    // The held object, or nullptr.
    [[nodiscard]] drawonme::Object* objectOrNull() const noexcept {
        return m_kind == Kind::Object ? m_value.object : nullptr;
    }

    // Reads a public member of the held object by name. Throws RuntimeError when the value
    // holds no object or the object has no such member.
    [[nodiscard]] Variant member(std::string_view name) const;

    // The name of the kind as messages show it ("Long", "PointClass", "Nothing").
    [[nodiscard]] std::string typeName() const;
    // A short rendering of the value for messages.
    [[nodiscard]] std::string describe() const;

  private:
    void releaseString() noexcept;
    [[noreturn]] void throwNotA(std::string_view className) const;

    // A named union of trivial members: copying it copies its bytes whichever member is
    // active, so copies and swaps never read a member that is not the active one.
    union Payload {
        std::int16_t integer;  // Integer and Boolean
        std::int32_t longValue;
        float single;
        double dbl;
        const detail::SharedString* string;
        drawonme::Object* object;
    };

    Kind m_kind = Kind::Empty;
    Payload m_value{.dbl = 0};
};

#if UINTPTR_MAX == UINT64_MAX
// A stack of a million values is 16 MB: the kind and the value side by side, nothing more.
static_assert(sizeof(Variant) == 16);
#endif

// Compares two values. Numbers (Integer, Long, Single, Double, Boolean) compare by value
// whatever their width, and Empty counts as 0 among them; strings compare with strings by
// their bytes, and Empty counts as "" among them. A NaN is unordered with everything.
// Every other pair (an object, a string against a number) throws RuntimeError.
[[nodiscard]] std::partial_ordering compare(const Variant& a, const Variant& b);

[[nodiscard]] inline bool lessOrEqual(const Variant& a, const Variant& b) {
    return compare(a, b) <= 0;
}
[[nodiscard]] inline bool greaterThan(const Variant& a, const Variant& b) {
    return compare(a, b) > 0;
}

}  // namespace drawonme
