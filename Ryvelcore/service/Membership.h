#pragma once

// Keeps what is one member's from serving another. Nothing here is for a host's own use.

#include <cstdint>
#include <utility>

namespace Ryvelcore {

/// One member's time on this device. It ends at a logout, and when somebody else logs in.
/// Work for a member notes the membership when it starts, and checks it before it sends a request
/// or keeps a reply. Thread-safe.
class Membership {
public:
    static Membership current();
    static void beginNext();

    bool isCurrent() const;
    /// Throws the "103" rejection once this membership has ended.
    void ensureCurrent() const;

private:
    std::uint64_t serial_ = 0;
};

/// A value that is gone the moment its membership ends, wherever it is kept. Its owner guards it.
template <class T>
class MemberBound {
public:
    T get() const { return membership_.isCurrent() ? value_ : T(); }

    /// Does nothing for a membership that has ended.
    void set(T value, Membership membership = Membership::current()) {
        if (!membership.isCurrent()) return;
        value_ = std::move(value);
        membership_ = membership;
    }

private:
    T value_{};
    Membership membership_;
};

}  // namespace Ryvelcore
