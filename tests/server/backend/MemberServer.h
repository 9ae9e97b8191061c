/*
 * Declares the class that carries out member server messages once they have been admitted. It owns
 * the members but shares the sessions with Backend, and it does no locking of its own, relying on
 * the lock that Backend holds around answer().
 */
#pragma once

#include <tests/server/backend/Members.h>
#include <tests/server/backend/Sessions.h>

namespace StandIn {

/// Carries out the admitted requests under "/tarnix/".
class MemberServer {
public:
    MemberServer(std::string host, Sessions& sessions)
        : host_(std::move(host)), sessions_(sessions) {}

    Reply answer(const Request& request);

private:
    Reply openSession();
    Reply logIn(const Fields& fields);
    Reply logOut(const Fields& fields);
    Reply issueToken(const Member& member, const Fields& fields);
    Reply sendRegistrationCode(const std::string& phone);
    Reply sendResetCode(const std::string& phone);
    Reply registerMember(const Fields& fields);
    Reply resetPassword(const Fields& fields);
    Reply bindPhone(Member& member, const Fields& fields);
    Reply submitMail(Member& member, const Fields& fields);

    // Goes into the gateway addresses that citybaseinfo hands out.
    const std::string host_;
    // Owned by Backend, which declares its sessions before this server so that they outlive it.
    Sessions& sessions_;
    Members members_;
    int nextMailId_ = 1;
};

}  // namespace StandIn
