#pragma once
// A non-owning reference that knows whether its object is still alive. Scene unloads destroy
// objects that other objects (and static singletons) still point at, so "is it alive" is a real
// question; a handle answers it instead of dangling.
#include <memory>
#include <typeinfo>

namespace lh {

// Reports a handle used after its object was destroyed (or never set), naming the target's
// type, and ends the process: in every build, since following it would read freed memory.
[[noreturn]] void FailDeadHandle(const std::type_info& type);

// Shared by an object and its components: expires when the object is destroyed.
struct LifeToken {};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target, const std::shared_ptr<LifeToken>& life) : target_(target), life_(life) {}
    template <class U>
    Handle(const Handle<U>& other) : target_(other.target_), life_(other.life_) {}

    bool alive() const { return target_ && !life_.expired(); }
    explicit operator bool() const { return alive(); }
    // The target, or null once it was destroyed.
    T* get() const { return alive() ? target_ : nullptr; }
    T* operator->() const {
        if (!alive()) FailDeadHandle(typeid(T));
        return target_;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U>
    friend class Handle;
    T* target_ = nullptr;
    std::weak_ptr<LifeToken> life_;
};

}  // namespace lh
