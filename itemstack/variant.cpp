#include "itemstack/variant.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

#include "support/number_text.h"

namespace drawonme {

namespace detail {

// An immutable string shared between the Variants that copied it.
class SharedString {
  public:
    // The count starts at 1, and that reference belongs to the Variant that created the string.
    explicit SharedString(std::string_view text) : m_text(text) {}

    [[nodiscard]] std::string_view text() const noexcept { return m_text; }
    // The count is a plain integer changed through mutable, so const copies can still retain.
    void retain() const noexcept { ++m_refCount; }
    // Returns true when this was the last reference; the caller then deletes it.
    [[nodiscard]] bool release() const noexcept { return --m_refCount == 0; }

  private:
    std::string m_text;
    mutable std::uint32_t m_refCount = 1;
};

}  // namespace detail

// Every member name throws here, and the message names both the class and the member.
Variant Object::member(std::string_view name) const {
    throw RuntimeError("Object doesn't support this property or method: " +
                       std::string(className()) + "." + std::string(name));
}

Variant::Variant(std::int16_t value) noexcept : m_kind(Kind::Integer) {
    m_value.integer = value;
}
Variant::Variant(std::int32_t value) noexcept : m_kind(Kind::Long) {
    m_value.longValue = value;
}
Variant::Variant(float value) noexcept : m_kind(Kind::Single) {
    m_value.single = value;
}
Variant::Variant(double value) noexcept : m_kind(Kind::Double) {
    m_value.dbl = value;
}

Variant::Variant(std::string_view text) : m_kind(Kind::String) {
    // The unique_ptr gives up ownership to the raw union pointer, and releaseString deletes the
    // string when the count reaches 0.
    m_value.string = std::make_unique<detail::SharedString>(text).release();
}

Variant Variant::boolean(bool value) noexcept {
    Variant result;
    result.m_kind = Kind::Boolean;
    result.m_value.integer = value ? -1 : 0;
    return result;
}

// The union bytes are copied first. A count is added only for a string or a non-null object,
// because Nothing has no object to count.
Variant::Variant(const Variant& other) noexcept : m_kind(other.m_kind), m_value(other.m_value) {
    if (m_kind == Kind::String) {
        m_value.string->retain();
    } else if (m_kind == Kind::Object && m_value.object) {
        m_value.object->retain();
    }
}

// The source is set to Empty, so its destructor ignores the payload bytes it still holds, and the
// reference moves with no change to the count.
Variant::Variant(Variant&& other) noexcept
    : m_kind(std::exchange(other.m_kind, Kind::Empty)), m_value(other.m_value) {}

// The parameter is a copy or a move of the argument. After the swap, the old contents are
// destroyed along with the parameter, and this also covers self-assignment.
Variant& Variant::operator=(Variant other) noexcept {
    std::swap(m_kind, other.m_kind);
    std::swap(m_value, other.m_value);
    return *this;
}

// The unique_ptr deletes the string only when this was the last reference.
void Variant::releaseString() noexcept {
    if (m_value.string->release()) {
        std::unique_ptr<const detail::SharedString> last(m_value.string);
    }
}

// Empty and Boolean count as numbers here, and compare relies on this.
bool Variant::isNumeric() const noexcept {
    switch (m_kind) {
        case Kind::Empty:
        case Kind::Integer:
        case Kind::Long:
        case Kind::Single:
        case Kind::Double:
        case Kind::Boolean:
            return true;
        case Kind::String:
        case Kind::Object:
            return false;
    }
    // Reached only for a kind value outside the enumerators.
    return false;
}

double Variant::toDouble() const {
    switch (m_kind) {
        case Kind::Empty:
            return 0;
        case Kind::Integer:
        case Kind::Boolean:
            return m_value.integer;
        case Kind::Long:
            return m_value.longValue;
        case Kind::Single:
            return m_value.single;
        case Kind::Double:
            return m_value.dbl;
        case Kind::String:
        case Kind::Object:
            break;
    }
    // Strings and objects reach here, and Nothing does too.
    throw RuntimeError("Type mismatch: " + describe() + " is not a number");
}

std::int32_t Variant::toLong() const {
    switch (m_kind) {
        case Kind::Integer:
        case Kind::Boolean:
            return m_value.integer;
        case Kind::Long:
            return m_value.longValue;
        case Kind::Empty:
        case Kind::Single:
        case Kind::Double:
        case Kind::String:
        case Kind::Object:
            break;
    }
    // Every other number goes through Double, which holds Singles exactly.
    const double value = std::nearbyint(toDouble());  // the default rounding: half to even
    // The negated form makes NaN fail both tests and throw, and infinities throw as well.
    if (!(value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max())) {
        throw RuntimeError("Overflow: " + describe() + " does not fit a Long");
    }
    return static_cast<std::int32_t>(value);
}

float Variant::toSingle() const {
    if (m_kind == Kind::Single) {
        return m_value.single;
    }
    const double value = toDouble();
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Infinities and NaN skip this branch and are cast as they are.
    if (std::isfinite(value) && std::abs(value) > kLargest) {
        // Past the largest Single the cast is undefined, so round by hand: values below
        // the midpoint to the next power of two still round to the largest Single.
        constexpr double kOverflowsAt = 0x1.ffffffp127;
        // kOverflowsAt lies halfway between the largest Single and 2^128. A Double of 3.4028235e38
        // is below it and returns the largest Single with its sign, while 3.4028236e38 throws.
        if (std::abs(value) >= kOverflowsAt) {
            throw RuntimeError("Overflow: " + describe() + " does not fit a Single");
        }
        return static_cast<float>(std::copysign(kLargest, value));
    }
    return static_cast<float>(value);
}

std::string_view Variant::text() const {
    if (m_kind == Kind::String) {
        return m_value.string->text();
    }
    if (m_kind == Kind::Empty) {
        // Empty reads as empty text, which is how compare treats Empty against a String.
        return {};
    }
    throw RuntimeError("Type mismatch: " + describe() + " is not a String");
}

Variant Variant::member(std::string_view name) const {
    if (isObject()) {
        // The lookup goes to the object, and the base Object::member throws for any name.
        return m_value.object->member(name);
    }
    if (isNothing()) {
        throw RuntimeError("Object variable not set: cannot read member " + std::string(name) +
                           " of Nothing");
    }
    throw RuntimeError("Object required: cannot read member " + std::string(name) + " of " +
                       describe());
}

std::string Variant::typeName() const {
    switch (m_kind) {
        case Kind::Empty:
            return "Empty";
        case Kind::Integer:
            return "Integer";
        case Kind::Long:
            return "Long";
        case Kind::Single:
            return "Single";
        case Kind::Double:
            return "Double";
        case Kind::Boolean:
            return "Boolean";
        case Kind::String:
            return "String";
        case Kind::Object:
            // An Object kind is named by its class, or Nothing when the pointer is null.
            return m_value.object ? std::string(m_value.object->className()) : "Nothing";
    }
    return "?";
}

std::string Variant::describe() const {
    // The shortest text that reads back as the same number.
    char number[kLongestNumberText];
    char* end = number;
    switch (m_kind) {
        case Kind::Empty:
        case Kind::Object:
            // Empty and objects show only their type name and no value.
            return typeName();
        case Kind::Boolean:
            return m_value.integer ? "Boolean True" : "Boolean False";
        case Kind::String:
            return "String \"" + std::string(m_value.string->text()) + "\"";
        case Kind::Integer:
            // For example, an Integer 70 renders as "Integer 70".
            end = std::to_chars(std::begin(number), std::end(number), m_value.integer).ptr;
            break;
        case Kind::Long:
            end = std::to_chars(std::begin(number), std::end(number), m_value.longValue).ptr;
            break;
        case Kind::Single:
            end = writeShortest(number, m_value.single);
            break;
        case Kind::Double:
            end = writeShortest(number, m_value.dbl);
            break;
    }
    return typeName() + " " + std::string(number, end);
}

void Variant::throwNotA(std::string_view className) const {
    throw RuntimeError("Type mismatch: expected " + std::string(className) + ", got " + typeName());
}

namespace {

enum class Family { Number, Text, Other };

Family familyOf(const Variant& value) {
    if (value.kind() == Variant::Kind::String) {
        return Family::Text;
    }
    return value.isNumeric() ? Family::Number : Family::Other;
}

}  // namespace

std::partial_ordering compare(const Variant& a, const Variant& b) {
    // Empty takes the other side's family. Empty against a String compares "" by text, Empty
    // against a number compares 0, two Empties are equal, and Empty against an object throws.
    const Family fa = a.isEmpty() ? familyOf(b) : familyOf(a);
    const Family fb = b.isEmpty() ? familyOf(a) : familyOf(b);
    if (fa == fb && fa == Family::Number) {
        // Double holds every Integer, Long and Single exactly.
        return a.toDouble() <=> b.toDouble();
    }
    if (fa == fb && fa == Family::Text) {
        // string_view's own <=> is missing from some standard libraries this builds with.
        return a.text().compare(b.text()) <=> 0;
    }
    // Objects (Nothing included) and mixed String/number pairs end here.
    throw RuntimeError("Type mismatch: cannot compare " + a.typeName() + " with " + b.typeName());
}

}  // namespace drawonme
