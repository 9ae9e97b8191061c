#pragma once

#include <Ryvelcore/messages/MemberMessages.h>
#include <tests/Ryvelcore/messages/samples/Sample.h>

namespace Ryvelcore::Samples {

inline const std::vector<RequestSample> memberRequests{
    {.path = "/tarnix/security/getclientkey",
     .type = typeid(postClientKey),
     .mode = KxSeverMode::SERMODE_NO_SESSION,
     .fields = {{&postClientKey::pubkey, "<RSAKeyValue/>"}},
     .xml = "<postClientKey>"
            "<pubkey><![CDATA[<RSAKeyValue/>]]></pubkey>"
            "<sign><![CDATA[0e74ef6a267b1832a6df1f9f466af504]]></sign>"
            "</postClientKey>"},

    {.path = "/tarnix/security/getcitytoken",
     .type = typeid(postCityToken),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&postCityToken::cityid, "301"}},
     .xml = "<postCityToken>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<cityid><![CDATA[301]]></cityid>"
            "<sign><![CDATA[9065ba643dcac740f36b68424c613aef]]></sign>"
            "</postCityToken>"},

    {.path = "/tarnix/security/getregistvcode",
     .type = typeid(postGetRegistVcode),
     .mode = KxSeverMode::SERMODE_NO_LOGIN,
     .fields = {{&postGetRegistVcode::appid, "7"}, {&postGetRegistVcode::phone, "13800000001"}},
     .xml = "<postGetRegistVcode>"
            "<appid><![CDATA[7]]></appid>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<phone><![CDATA[G8rNQFwk/rv8OHqsYG4pqg==]]></phone>"
            "<sign><![CDATA[f34a3e01eb67833b238c02639d38e295]]></sign>"
            "</postGetRegistVcode>"},

    {.path = "/tarnix/security/getresetpwdvcode",
     .type = typeid(postGetResetPwdVcode),
     .mode = KxSeverMode::SERMODE_NO_LOGIN,
     .fields = {{&postGetResetPwdVcode::appid, "7"}, {&postGetResetPwdVcode::phone, "13800000001"}},
     .xml = "<postGetResetPwdVcode>"
            "<appid><![CDATA[7]]></appid>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<phone><![CDATA[G8rNQFwk/rv8OHqsYG4pqg==]]></phone>"
            "<sign><![CDATA[f34a3e01eb67833b238c02639d38e295]]></sign>"
            "</postGetResetPwdVcode>"},

    {.path = "/tarnix/member/register",
     .type = typeid(postUserReg),
     .mode = KxSeverMode::SERMODE_NO_LOGIN,
     .fields = {{&postUserReg::phone, "13800000001"},
                {&postUserReg::password, "old-digest"},
                {&postUserReg::checkcode, "654321"}},
     .xml = "<postUserReg>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<phone><![CDATA[G8rNQFwk/rv8OHqsYG4pqg==]]></phone>"
            "<password><![CDATA[kAcazwC/bsQT7DO5wW/u9g==]]></password>"
            "<checkcode><![CDATA[Qn5MesMBXac1wXubFcKTFw==]]></checkcode>"
            "<sign><![CDATA[10477b6064be824d73f03563147e1281]]></sign>"
            "</postUserReg>"},

    {.path = "/tarnix/security/clientlogin",
     .type = typeid(postClientLogin),
     .mode = KxSeverMode::SERMODE_NO_LOGIN,
     .fields = {{&postClientLogin::loginname, "rider"}, {&postClientLogin::password, "old-digest"}},
     .xml = "<postClientLogin>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<loginname><![CDATA[2PLo6hOuecdovKynjLb5Xg==]]></loginname>"
            "<password><![CDATA[kAcazwC/bsQT7DO5wW/u9g==]]></password>"
            "<sign><![CDATA[b22950123f4a8dd368051a9de8b0268b]]></sign>"
            "</postClientLogin>"},

    {.path = "/tarnix/member/updatepwd",
     .type = typeid(postUpdatePwd),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&postUpdatePwd::password, "old-digest"},
                {&postUpdatePwd::newpassword, "new-digest"}},
     .xml = "<postUpdatePwd>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<password><![CDATA[kAcazwC/bsQT7DO5wW/u9g==]]></password>"
            "<newpassword><![CDATA[+xHYRAY2XaLCXRJI261CBA==]]></newpassword>"
            "<sign><![CDATA[9c59b8dc385a3be798e0921a2b79cb43]]></sign>"
            "</postUpdatePwd>"},

    {.path = "/tarnix/member/resetpwd",
     .type = typeid(postResetPwd),
     .mode = KxSeverMode::SERMODE_NO_LOGIN,
     .fields = {{&postResetPwd::phone, "13800000001"},
                {&postResetPwd::newpassword, "new-digest"},
                {&postResetPwd::checkcode, "654321"}},
     .xml = "<postResetPwd>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<phone><![CDATA[G8rNQFwk/rv8OHqsYG4pqg==]]></phone>"
            "<newpassword><![CDATA[+xHYRAY2XaLCXRJI261CBA==]]></newpassword>"
            "<checkcode><![CDATA[Qn5MesMBXac1wXubFcKTFw==]]></checkcode>"
            "<sign><![CDATA[642a01f444328fbd4f1ac45a16891602]]></sign>"
            "</postResetPwd>"},

    {.path = "/tarnix/member/bindnewphone",
     .type = typeid(postBindNewPhone),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&postBindNewPhone::newphone, "13900000002"},
                {&postBindNewPhone::checkcode, "654321"}},
     .xml = "<postBindNewPhone>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<newphone><![CDATA[ujk4SGMi3+nHmTKr2ZFmKA==]]></newphone>"
            "<checkcode><![CDATA[Qn5MesMBXac1wXubFcKTFw==]]></checkcode>"
            "<sign><![CDATA[bc47f913ef6186ec24de1450e56b6d79]]></sign>"
            "</postBindNewPhone>"},

    {.path = "/tarnix/member/getmemberinfo",
     .type = typeid(postGetMemberInfo),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .xml = "<postGetMemberInfo>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<sign><![CDATA[2cae01a26b50a1276de1a8a3965ff4ec]]></sign>"
            "</postGetMemberInfo>"},

    {.path = "/tarnix/security/clientlogout",
     .type = typeid(postClientLogout),
     .mode = KxSeverMode::SERMODE_NO_LOGIN,
     .xml = "<postClientLogout>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<sign><![CDATA[2cae01a26b50a1276de1a8a3965ff4ec]]></sign>"
            "</postClientLogout>"},

    {.path = "/tarnix/manager/sysinfo",
     .type = typeid(postSysInfo),
     .mode = KxSeverMode::SERMODE_NO_SESSION,
     .fields = {{&postSysInfo::appid, "7"}},
     .xml = "<postSysInfo>"
            "<appid><![CDATA[7]]></appid>"
            "<sign><![CDATA[a8a23d83f1f0d9b06d940061eac01a7f]]></sign>"
            "</postSysInfo>"},

    {.path = "/tarnix/business/citylistinfo",
     .type = typeid(postCityListInfo),
     .mode = KxSeverMode::SERMODE_NO_SESSION,
     .fields = {{&postCityListInfo::appid, "7"}, {&postCityListInfo::businesstype, "1"}},
     .xml = "<postCityListInfo>"
            "<appid><![CDATA[7]]></appid>"
            "<businesstype><![CDATA[1]]></businesstype>"
            "</postCityListInfo>"},

    {.path = "/tarnix/business/citybaseinfo",
     .type = typeid(postCityBaseInfo),
     .mode = KxSeverMode::SERMODE_NO_LOGIN,
     .fields = {{&postCityBaseInfo::cityid, "301"}, {&postCityBaseInfo::appid, "7"}},
     .xml = "<postCityBaseInfo>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<cityid><![CDATA[301]]></cityid>"
            "<appid><![CDATA[7]]></appid>"
            "<sign><![CDATA[9065ba643dcac740f36b68424c613aef]]></sign>"
            "</postCityBaseInfo>"},

    {.path = "/tarnix/business/memberbizinfo",
     .type = typeid(postMemberBizInfo),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .xml = "<postMemberBizInfo>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<sign><![CDATA[2cae01a26b50a1276de1a8a3965ff4ec]]></sign>"
            "</postMemberBizInfo>"},

    {.path = "/tarnix/manager/submitMail",
     .type = typeid(postSubmitMail),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&postSubmitMail::title, "Greeting"},
                {&postSubmitMail::content, "Ride safely"},
                {&postSubmitMail::cityId, "301"},
                {&postSubmitMail::appid, "7"}},
     .xml = "<postSubmitMail>"
            "<title><![CDATA[Greeting]]></title>"
            "<content><![CDATA[Ride safely]]></content>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<cityId><![CDATA[301]]></cityId>"
            "<appid><![CDATA[7]]></appid>"
            "</postSubmitMail>"},

    {.path = "/tarnix/manager/listMail",
     .type = typeid(postListMail),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&postListMail::start, "20"}, {&postListMail::limit, "10"}},
     .xml = "<postListMail>"
            "<clientid><![CDATA[client-42]]></clientid>"
            "<start><![CDATA[20]]></start>"
            "<limit><![CDATA[10]]></limit>"
            "<sign><![CDATA[4b7240ec88cbb9f8efce83efedf4b935]]></sign>"
            "</postListMail>"},

    {.path = "/tarnix/manager/listAnnc",
     .type = typeid(postListAnnc),
     .mode = KxSeverMode::SERMODE_NO_SESSION,
     .fields = {{&postListAnnc::appid, "7"}},
     .xml = "<postListAnnc>"
            "<appid><![CDATA[7]]></appid>"
            "</postListAnnc>"},
};

}  // namespace Ryvelcore::Samples
