#pragma once
// A reference that reads as empty once its target is destroyed. Targets own a life token;
// the handle keeps only a weak reference to it, so it can never dangle.
#include <memory>

namespace ts {

class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : token_(std::make_shared<char>(0)) {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<char> Watch() const { return token_; }
    void Kill() { token_.reset(); }
    bool Alive() const { return token_ != nullptr; }

private:
    std::shared_ptr<char> token_;
};

template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) { Reset(target); }
    template <typename U>
    Weak(const Weak<U>& other) : ptr_(other.ptr_), watch_(other.watch_) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        watch_ = target ? target->Life().Watch() : std::weak_ptr<char>{};
    }
    T* Get() const { return watch_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <typename U>
    friend class Weak;
    T* ptr_ = nullptr;
    std::weak_ptr<char> watch_;
};

}  // namespace ts
