#pragma once
// Every scene object and component carries a life token. A Ref watches the
// token, so a field that points at something tells whether it was destroyed
// instead of dangling.
#include <memory>

namespace pr {

class Lifetime {
public:
    std::weak_ptr<const int> watch() const { return token_; }
    void end() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

class Component;
class SceneObject;

// Through the base classes, so that a component field that happens to be
// called "lifetime" (a particle's) does not hide the token.
const Lifetime& lifetimeOf(const Component& c);
const Lifetime& lifetimeOf(const SceneObject& o);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = lifetimeOf(*p).watch();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when the reference was set and its target has since been destroyed.
    bool destroyed() const { return ptr_ != nullptr && life_.expired(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const int> life_;
};

} // namespace pr
