#pragma once
// A list of parameterless callbacks that survives the objects it calls:
// each subscriber is added and removed on its own by the id it was given, and
// a call made while the list is being run (a subscriber removing itself or
// another) never disturbs the run in progress.
#include <functional>
#include <vector>

class Event {
public:
    using Callback = std::function<void()>;

    int subscribe(Callback callback);
    // An id that is not (or no longer) subscribed is ignored.
    void unsubscribe(int id);
    void clear();
    int count() const { return static_cast<int>(subscribers_.size()); }
    bool empty() const { return subscribers_.empty(); }

    // Calls every subscriber in subscription order.
    void invoke() const;

private:
    struct Subscriber {
        int id;
        Callback callback;
    };
    std::vector<Subscriber> subscribers_;
    int nextId_ = 1;
};
