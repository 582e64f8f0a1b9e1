#pragma once
// State the whole run shares (the stored settings, the input devices, the platform's stand-ins)
// that an owner can replace with a fresh copy for its lifetime. Current() is the innermost live
// scope's copy, or a process-wide one while no scope lives (tools, benches). Scopes nest; one
// that ends before a later one simply leaves the chain. Main thread only.
//
//   ScopedState<Store> mine;    // from here on Current() is a new Store
//   ...                         // and at the end of the block the one before it again
#include <memory>

namespace lh {

template <class T>
class ScopedState {
public:
    // Not make_unique: T may keep its constructor private and befriend this class alone.
    ScopedState() : value_(new T()), below_(top_) { top_ = this; }
    ~ScopedState() {
        ScopedState** link = &top_;
        while (*link && *link != this) link = &(*link)->below_;
        if (*link) *link = below_;
    }
    ScopedState(const ScopedState&) = delete;
    ScopedState& operator=(const ScopedState&) = delete;

    static T& Current() { return top_ ? *top_->value_ : ProcessWide(); }
    T& value() { return *value_; }
    // Whether this is the scope Current() answers with.
    bool innermost() const { return top_ == this; }
    // Runs `f` with this scope's copy current for the call (ending a scope that is not the
    // innermost); `f` must not begin or end scopes of T.
    template <class F>
    void WhileCurrent(F&& f) {
        ScopedState* saved = top_;
        top_ = this;
        f();
        top_ = saved;
    }

private:
    static T& ProcessWide() {
        static T whole;
        return whole;
    }
    static inline ScopedState* top_ = nullptr;
    std::unique_ptr<T> value_;
    ScopedState* below_;
};

}  // namespace lh
