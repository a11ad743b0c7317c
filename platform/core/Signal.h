#pragma once
// A list of parameterless callbacks, each added and removed on its own by the
// id it was given. A call made while the list runs (a callback removing itself
// or another) never disturbs the run in progress.
#include <functional>
#include <vector>

namespace pr {

class Signal {
public:
    using Callback = std::function<void()>;

    int subscribe(Callback callback);
    // An id that is not (or no longer) subscribed is ignored.
    void unsubscribe(int id);
    void clear() { subscribers_.clear(); }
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

} // namespace pr
