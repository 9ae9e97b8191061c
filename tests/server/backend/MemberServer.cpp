/*
 * Answers the member server's messages about discovery, sessions, members and mail. Clients open a
 * session, log in on it and then fetch a token for each city. Registration, password reset and a
 * change of phone each take two messages: one issues a verification code and the other redeems it.
 * Decryption and login checks have already happened in Backend.
 */
#include <tests/server/backend/Clock.h>
#include <tests/server/backend/Discovery.h>
#include <tests/server/backend/Lists.h>
#include <tests/server/backend/MemberServer.h>
#include <tests/server/wire/Refusal.h>

#include <stdexcept>

namespace StandIn {
namespace {

using Purpose = Members::Purpose;

Reply memberInfo(const Member& member) {
    return {.fields = {{"loginname", member.userId},
                       {"phone", member.phone},
                       {"regdate", member.regDate + ".0"}}};
}

Reply changePassword(Member& member, const Fields& fields) {
    member.checkPassword(fields.at("password"));
    // Passwords are stored and compared as the digests that arrive, so the new one is taken over
    // as it is.
    member.passwordDigest = fields.at("newpassword");
    return {};
}

}  // namespace

Reply MemberServer::answer(const Request& request) {
    const std::string& message = request.message;
    const Fields& fields = request.fields;
    // Only messages that have this field are checked for it.
    if (fields.contains("appid") && fields.at("appid") != World::appId) {
        throw Refusal{Code::notFound, "no such application"};
    }

    if (message == "sysinfo") return Discovery::systemInfo();
    if (message == "citylistinfo") return Discovery::cityList(fields.at("businesstype"));
    if (message == "citybaseinfo") {
        return Discovery::cityBaseInfo(Discovery::findCity(fields.at("cityid")), host_);
    }
    if (message == "getclientkey") return openSession();
    if (message == "clientlogin") return logIn(fields);
    if (message == "clientlogout") return logOut(fields);
    if (message == "getregistvcode") return sendRegistrationCode(fields.at("phone"));
    if (message == "getresetpwdvcode") return sendResetCode(fields.at("phone"));
    if (message == "register") return registerMember(fields);
    if (message == "resetpwd") return resetPassword(fields);

    // The messages above work without a member; those below need the one that admission put into
    // the request. An unknown one is refused here.
    Member& member = members_.find(request.member);
    if (message == "getcitytoken") return issueToken(member, fields);
    if (message == "getmemberinfo") return memberInfo(member);
    if (message == "updatepwd") return changePassword(member, fields);
    if (message == "bindnewphone") return bindPhone(member, fields);
    if (message == "submitMail") return submitMail(member, fields);
    if (message == "listMail") return pageOf(member.mails, fields.at("start"), fields.at("limit"));
    throw std::logic_error("the member server has no answer to " + message);
}

// The new session's key travels in the reply, which Backend encrypts with the client's public key,
// since both sides share no other key yet.
Reply MemberServer::openSession() {
    const Session& session = sessions_.open();
    return {.fields = {{"clientid", session.clientId}, {"key", session.key}}};
}

// The login name may be a user id or a phone number. The session gets its user only after the
// password has matched, and that user id is what Backend checks for messages that need a login.
Reply MemberServer::logIn(const Fields& fields) {
    const Member& member = members_.find(fields.at("loginname"));
    member.checkPassword(fields.at("password"));
    sessions_.find(fields.at("clientid")).userId = member.userId;
    return {.fields = {{"userid", member.userId}, {"phoneno", member.phone}}};
}

Reply MemberServer::logOut(const Fields& fields) {
    sessions_.close(fields.at("clientid"));
    return {};
}

Reply MemberServer::issueToken(const Member& member, const Fields& fields) {
    // An unknown city is refused before a token is issued. The token is tied to the session, the
    // user and the city, and Backend later looks up its owner by token and city.
    const std::string cityId = Discovery::findCity(fields.at("cityid")).id;
    const std::string token = sessions_.issueToken(fields.at("clientid"), member.userId, cityId);
    return {.fields = {{"cityid", cityId}, {"accesstoken", token}}};
}

Reply MemberServer::sendRegistrationCode(const std::string& phone) {
    // A code for claiming a phone number exists only if the number was free when the code was
    // issued. The reply itself delivers the code.
    members_.checkPhoneIsFree(phone);
    return {.fields = {{"checkcode", members_.issueCode(Purpose::ClaimPhone, phone)}}};
}

Reply MemberServer::sendResetCode(const std::string& phone) {
    const Member& member = members_.find(phone);
    // The code is filed under the phone number even if the request named a user id, so
    // resetPassword() has to be sent the phone number.
    return {.fields = {{"checkcode", members_.issueCode(Purpose::ResetPassword, member.phone)}}};
}

Reply MemberServer::registerMember(const Fields& fields) {
    // Redeeming comes first, so a wrong code adds no member. It also stands in for another check
    // that the number is free: there is one code per number, and it works once.
    members_.redeemCode(Purpose::ClaimPhone, fields.at("phone"), fields.at("checkcode"));
    return {.fields = {{"userid", members_.add(fields.at("phone"), fields.at("password")).userId}}};
}

Reply MemberServer::resetPassword(const Fields& fields) {
    members_.redeemCode(Purpose::ResetPassword, fields.at("phone"), fields.at("checkcode"));
    members_.find(fields.at("phone")).passwordDigest = fields.at("newpassword");
    return {};
}

Reply MemberServer::bindPhone(Member& member, const Fields& fields) {
    // Takes the same kind of code as registration, so getregistvcode serves both. The user id
    // stays, and with it the member's accounts in the cities.
    members_.redeemCode(Purpose::ClaimPhone, fields.at("newphone"), fields.at("checkcode"));
    member.phone = fields.at("newphone");
    return {};
}

Reply MemberServer::submitMail(Member& member, const Fields& fields) {
    // Ids are counted across all members, starting with "1". Mails are appended, so listMail pages
    // through them oldest first.
    const std::string id = std::to_string(nextMailId_++);
    member.mails.push_back({{"id", id},
                            {"tilte", fields.at("title")},  // So spelled on the wire.
                            {"content", fields.at("content")},
                            {"reply", "感谢您的来信"},
                            {"createTime", now()}});
    return {.fields = {{"mailid", id}}};
}

}  // namespace StandIn
