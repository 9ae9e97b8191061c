#pragma once

// Keeps what is one member's from serving another. Nothing here is for a host's own use.

#include <Ryvelcore/Common.h>

#include <cstdint>
#include <utility>

namespace Ryvelcore {

/// Whom a login names.
struct Member {
    /// Stands in where the server, or an earlier release, gave no id.
    static constexpr std::string_view unknownUserId = "u0000****";

    std::string userId;
    std::string userName;

    /// Whether this is the member who has just logged in as `loginName`. Both name and id must
    /// agree: a server may give two members one id, and a phone number can pass on.
    bool is(const Member& loggedIn, std::string_view loginName) const;
};

/// The life of one saved login, or the time between two. It ends when that login is forgotten, or
/// replaced by another member's. Work for a member notes the membership when it starts, and checks
/// it before it sends a request or keeps a reply. Thread-safe; only the user centre changes it.
class Membership {
public:
    static Membership current();
    /// Without a member it follows a failed automatic login, which the host is not told of.
    static void beginNext(std::optional<Member> member);
    /// Begins one without a member after a departure: a logout or a failed typed login, the two
    /// that the host is told of.
    static void depart();
    /// The same member has logged in again, and the server may have given a new name or id.
    static void renew(Member member);
    /// Makes an ended membership the current one again, with all that is bound to it.
    static void resume(const Membership& ended);

    /// Absent while no login is saved.
    const std::optional<Member>& member() const { return member_; }
    OptionalText userName() const;

    bool isCurrent() const;
    /// Whether no departure has come since it began.
    bool isBeforeNextDeparture() const;
    /// Throws the "103" rejection once this membership has ended.
    void ensureCurrent() const;

    /// Whether both are the same life, whatever names it has been given.
    bool operator==(const Membership& other) const { return serial_ == other.serial_; }

private:
    static void begin(std::optional<Member> member, bool isDeparture);

    std::uint64_t serial_ = 0;
    std::uint64_t departures_ = 0;  ///< Those before it began.
    std::optional<Member> member_;
};

/// A value that is gone the moment its membership ends, wherever it is kept. Its owner guards it.
template <class T>
class MemberBound {
public:
    T get() const { return holds() ? value_ : T(); }

    /// Does nothing for a membership that has ended.
    void set(T value, const Membership& membership = Membership::current()) {
        if (!membership.isCurrent()) return;
        value_ = std::move(value);
        membership_ = membership;
        isNobodys_ = false;
    }

    /// For what the host sets while nobody is logged in, only to show: a login does not end it,
    /// the next departure does.
    void setNobodys(T value) {
        value_ = std::move(value);
        membership_ = Membership::current();
        isNobodys_ = true;
    }

    /// Frees a value that is gone. It clears nothing else: a later value is somebody's new one.
    void dropIfGone() {
        if (!holds()) value_ = T();
    }

private:
    bool holds() const {
        return membership_.isCurrent() || (isNobodys_ && membership_.isBeforeNextDeparture());
    }

    T value_{};
    Membership membership_;
    bool isNobodys_ = false;
};

}  // namespace Ryvelcore
