// An object built on its first use, as it would have been built with its holder. The global
// objects keep their large tables this way: a run that never reads a table (a converter run)
// neither builds it nor touches its memory, and every start-up of the program pays only for
// what it uses. The first use may come from several threads at once; one object is built and
// every caller gets it. The object lives as long as its holder.
#pragma once

#include <atomic>
#include <iterator>
#include <utility>

namespace Zorv {

template <class T>
class Deferred {
public:
    Deferred() = default;
    ~Deferred() { delete held.load(std::memory_order_acquire); }
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;

    T& Get() { return Held(); }
    const T& Get() const { return Held(); }
    T& operator*() { return Held(); }
    const T& operator*() const { return Held(); }
    T* operator->() { return &Held(); }
    const T* operator->() const { return &Held(); }

    // Whether the first use has come (for tests of what a start-up touches).
    bool IsBuilt() const { return held.load(std::memory_order_acquire) != nullptr; }

    // The held table's own indexing and iteration.
    template <class Index>
    decltype(auto) operator[](Index&& index) {
        return Held()[std::forward<Index>(index)];
    }
    template <class Index>
    decltype(auto) operator[](Index&& index) const {
        return static_cast<const T&>(Held())[std::forward<Index>(index)];
    }
    auto begin() { return std::begin(Held()); }
    auto end() { return std::end(Held()); }
    auto begin() const { return std::begin(static_cast<const T&>(Held())); }
    auto end() const { return std::end(static_cast<const T&>(Held())); }

private:
    T& Held() const {
        T* object = held.load(std::memory_order_acquire);
        return object != nullptr ? *object : Build();
    }
    T& Build() const {
        T* made = new T();
        T* expected = nullptr;
        if (held.compare_exchange_strong(expected, made, std::memory_order_acq_rel, std::memory_order_acquire)) {
            return *made;
        }
        delete made;  // another thread's came first
        return *expected;
    }

    mutable std::atomic<T*> held{nullptr};
};

}  // namespace Zorv
