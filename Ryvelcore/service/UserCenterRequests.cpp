// The account and mail requests of the user centre. A password only ever leaves as its MD5.

#include <Ryvelcore/messages/MemberMessages.h>
#include <Ryvelcore/messages/Routes.h>
#include <Ryvelcore/service/UserCenter.h>

namespace Ryvelcore {

Promise<BodyPtr> UserCenter::postMemberInfo() {
    return mtm_.processPrepare(createRequest<postGetMemberInfo>(*mtm_.factory_));
}

Promise<BodyPtr> UserCenter::postRegister(std::string_view phoneNumber, std::string_view passWord,
                                          std::string_view vcode) {
    const auto body = createRequest<postUserReg>(*mtm_.factory_);
    body->phone = phoneNumber;
    body->password = String::md5(passWord);
    body->checkcode = vcode;
    return mtm_.processPrepare(body);
}

Promise<BodyPtr> UserCenter::postRegistVCode(std::string_view appId, std::string_view phoneNumber) {
    const auto body = createRequest<postGetRegistVcode>(*mtm_.factory_);
    body->phone = phoneNumber;
    body->appid = appId;
    return mtm_.processPrepare(body);
}

Promise<BodyPtr> UserCenter::postResetPWDVCode(std::string_view appId,
                                               std::string_view phoneNumber) {
    const auto body = createRequest<postGetResetPwdVcode>(*mtm_.factory_);
    body->phone = phoneNumber;
    body->appid = appId;
    return mtm_.processPrepare(body);
}

Promise<BodyPtr> UserCenter::postResetPWD(std::string_view phoneNumber,
                                          std::string_view newpassword, std::string_view vcode) {
    const auto body = createRequest<postResetPwd>(*mtm_.factory_);
    body->phone = phoneNumber;
    body->newpassword = String::md5(newpassword);
    body->checkcode = vcode;
    return mtm_.processPrepare(body);
}

Promise<BodyPtr> UserCenter::postBindnewphone(std::string_view newPhoneNumber,
                                              std::string_view vcode) {
    const auto body = createRequest<postBindNewPhone>(*mtm_.factory_);
    body->newphone = newPhoneNumber;
    body->checkcode = vcode;
    return mtm_.processPrepare(body);
}

Promise<BodyPtr> UserCenter::postChangePWD(std::string_view oldpassword,
                                           std::string_view newpassword) {
    const auto body = createRequest<postUpdatePwd>(*mtm_.factory_);
    body->password = String::md5(oldpassword);
    body->newpassword = String::md5(newpassword);
    return mtm_.processPrepare(body);
}

Promise<BodyPtr> UserCenter::postQueryUserMail(long start, long limit) {
    const auto body = createRequest<postListMail>(*mtm_.factory_);
    body->start = std::to_string(start);
    body->limit = std::to_string(limit);
    return mtm_.processPrepare(body);
}

Promise<BodyPtr> UserCenter::postSubmitUserMail(std::string_view appId, std::string_view title,
                                                std::string_view content, std::string_view serId) {
    const auto body = createRequest<postSubmitMail>(*mtm_.factory_);
    body->appid = appId;
    body->title = title;
    body->content = content;
    body->cityId = serId;
    return mtm_.processPrepare(body);
}

}  // namespace Ryvelcore
