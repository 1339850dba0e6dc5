#pragma once

// The object model: every object of the system's classes is reference-counted and
// shared by reference. The program has one thread, so the count is a plain integer.
//
// Convention: a new object starts with a count of 0 and `Ref` retains it on wrapping.
// Create objects with `makeRef<T>(...)`; nothing outside this header writes `new` or
// `delete` for an object.

#include <cassert>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace drawonme {

class Variant;

class Object {
  public:
    // Every class of the system names itself in kClassName, which Variant::as<T> reports.
    static constexpr std::string_view kClassName = "Object";

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The class name as a user of the class sees it ("PointClass").
    [[nodiscard]] virtual std::string_view className() const noexcept = 0;

    // Reads a public member by its name; the late-bound access of the object model.
    // Throws RuntimeError when the class has no such member.
    [[nodiscard]] virtual Variant member(std::string_view name) const;

    void retain() const noexcept { ++m_refCount; }
    void release() const noexcept {
        assert(m_refCount > 0 && "release of an object nobody holds");
        if (--m_refCount == 0) {
            delete this;
        }
    }
    [[nodiscard]] std::uint32_t refCount() const noexcept { return m_refCount; }

  protected:
    Object() = default;
    virtual ~Object() { assert(m_refCount == 0 && "object destroyed while still referenced"); }

  private:
    mutable std::uint32_t m_refCount = 0;
};

// A counted reference to an object of class T, or the empty reference (Nothing).
template <class T>
class Ref {
  public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): Nothing converts
    explicit Ref(T* object) noexcept : m_ptr(object) { retainIfAny(); }
    Ref(const Ref& other) noexcept : m_ptr(other.m_ptr) { retainIfAny(); }
    Ref(Ref&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U> other)
    noexcept  // NOLINT(google-explicit-constructor): upcast like a pointer
        : m_ptr(other.leak()) {}
    ~Ref() { releaseIfAny(); }

    // Copy-and-swap: the new object is retained before the old one is released, so
    // assigning a reference to itself, or to something the old object owns, is safe.
    Ref& operator=(Ref other) noexcept {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    [[nodiscard]] T* get() const noexcept { return m_ptr; }
    T* operator->() const noexcept {
        assert(m_ptr && "use of the empty reference");
        return m_ptr;
    }
    T& operator*() const noexcept {
        assert(m_ptr && "use of the empty reference");
        return *m_ptr;
    }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.m_ptr == b.m_ptr; }

    // Gives up ownership without releasing: the caller now holds the count.
    [[nodiscard]] T* leak() noexcept { return std::exchange(m_ptr, nullptr); }
    // Takes over a count that the caller already holds, without retaining again.
    [[nodiscard]] static Ref adopt(T* object) noexcept {
        Ref ref;
        ref.m_ptr = object;
        return ref;
    }

  private:
    void retainIfAny() const noexcept {
        if (m_ptr) {
            m_ptr->retain();
        }
    }
    void releaseIfAny() const noexcept {
        if (m_ptr) {
            m_ptr->release();
        }
    }

    T* m_ptr = nullptr;
};

template <class T, class... Args>
[[nodiscard]] Ref<T> makeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace drawonme
