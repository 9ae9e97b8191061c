#pragma once

#include <Ryvelcore/messages/MemberMessages.h>
#include <tests/Ryvelcore/messages/samples/Sample.h>

namespace Ryvelcore::Samples {

inline const std::vector<ReplySample> memberReplies{
    {.path = "/tarnix/security/getclientkey",
     .type = typeid(retClientKey),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<clientid>client-42</clientid>"
            "<key>r6EiJPZHmLhc38+uh2RSzZet090Hk8duEXLYgdGOcwc=</key></r>",
     .fields = {{&retClientKey::key, "session-key-0001", Encrypted}}},

    {.path = "/tarnix/security/getcitytoken",
     .type = typeid(retCityToken),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<cityid>kkm/9UHkET6AtLEl2y9yOw==</cityid>"
            "<accesstoken>ZIW2kd2taQXsnBjlKbMHmA==</accesstoken></r>",
     .fields = {{&retCityToken::cityid, "301", Encrypted},
                {&retCityToken::accesstoken, "token-77", Encrypted}}},

    {.path = "/tarnix/security/getregistvcode",
     .type = typeid(retGetRegistVcode),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<checkcode>Qn5MesMBXac1wXubFcKTFw==</checkcode></r>",
     .fields = {{&retGetRegistVcode::checkcode, "654321", Encrypted}}},

    {.path = "/tarnix/security/getresetpwdvcode",
     .type = typeid(retGetResetPwdVcode),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<checkcode>Qn5MesMBXac1wXubFcKTFw==</checkcode></r>",
     .fields = {{&retGetResetPwdVcode::checkcode, "654321", Encrypted}}},

    {.path = "/tarnix/member/register",
     .type = typeid(retUserReg),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<userid>9001</userid></r>",
     .fields = {{&retUserReg::userid, "9001"}}},

    {.path = "/tarnix/security/clientlogin",
     .type = typeid(retClientLogin),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<userid>9001</userid>"
            "<phoneno>13800000001</phoneno></r>",
     .fields = {{&retClientLogin::userid, "9001"}, {&retClientLogin::phoneno, "13800000001"}}},

    {.path = "/tarnix/member/updatepwd",
     .type = typeid(retUpdatePwd),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign></r>"},

    {.path = "/tarnix/member/resetpwd",
     .type = typeid(retResetPwd),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign></r>"},

    {.path = "/tarnix/member/bindnewphone",
     .type = typeid(retBindNewPhone),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign></r>"},

    {.path = "/tarnix/member/getmemberinfo",
     .type = typeid(retGetMemberInfo),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg>"
            "<sign>96f4e5234c00f59b91768c5b14e39629</sign>"
            "<loginname>2PLo6hOuecdovKynjLb5Xg==</loginname>"
            "<phone>G8rNQFwk/rv8OHqsYG4pqg==</phone>"
            "<regdate>8vB13FL9O+o1TD1OsTkp3w==</regdate></r>",
     .fields = {{&retGetMemberInfo::loginname, "rider", Encrypted},
                {&retGetMemberInfo::phone, "13800000001", Encrypted},
                {&retGetMemberInfo::regdate, "2023-11-20", Encrypted}}},

    {.path = "/tarnix/security/clientlogout",
     .type = typeid(retClientLogout),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign></r>"},

    {.path = "/tarnix/manager/sysinfo",
     .type = typeid(retSysInfo),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<bizlistver>1:4,2:6</bizlistver>"
            "<appver>7:2.1:0</appver>"
            "<suminfo>one,two</suminfo>"
            "<anncId>55</anncId>"
            "<title>Greeting</title>"
            "<content>Ride safely</content>"
            "<createTime>2024-03-05</createTime>"
            "<type>2</type></r>",
     .fields = {{&retSysInfo::bizlistver, "1:4,2:6"},
                {&retSysInfo::appver, "7:2.1:0"},
                {&retSysInfo::suminfo, "one,two"},
                {&retSysInfo::anncId, "55"},
                {&retSysInfo::title, "Greeting"},
                {&retSysInfo::content, "Ride safely"},
                {&retSysInfo::createTime, "2024-03-05"},
                {&retSysInfo::type, "2"}}},

    {.path = "/tarnix/business/citylistinfo",
     .type = typeid(retCityListInfo),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<citylistver>12</citylistver>"
            "<data><item>"
            "<cityver>3</cityver>"
            "<cityid>301</cityid>"
            "<tenantid>88</tenantid>"
            "<cityname>杭州</cityname>"
            "<citycode>0571</citycode>"
            "<carrierid>19</carrierid>"
            "</item></data></r>",
     .fields = {{&retCityListInfo::citylistver, "12"}},
     .list = listOf(&retCityListInfo::getCityList),
     .entryFields = {{&retCityListInfo::CityList::cityver, "3"},
                     {&retCityListInfo::CityList::cityid, "301"},
                     {&retCityListInfo::CityList::tenantid, "88"},
                     {&retCityListInfo::CityList::cityname, "杭州"},
                     {&retCityListInfo::CityList::citycode, "0571"},
                     {&retCityListInfo::CityList::carrierid, "19"}}},

    {.path = "/tarnix/business/citybaseinfo",
     .type = typeid(retCityBaseInfo),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<cityver>3</cityver>"
            "<cityid>301</cityid>"
            "<tenantid>88</tenantid>"
            "<cityname>杭州</cityname>"
            "<citycode>2fZClKAMlJsRFcsHBsP97w==</citycode>"
            "<carrierid>19</carrierid>"
            "<carriername>w2DMcTca+o8VkcJ6qfGOzQ==</carriername>"
            "<trademoney>IrcIWQuKj6E9zAaaE92vEg==</trademoney>"
            "<serviceinfo>xKjpauGqLJ3T+e08oenIDg==</serviceinfo>"
            "<exchangeKey>Q/1Gwnc2MW3KjzG+me9nGA==</exchangeKey>"
            "<data><item>"
            "<name>西湖</name>"
            "<serviceinfo>http://north</serviceinfo>"
            "<rule>^10</rule>"
            "<remark>main</remark>"
            "</item></data></r>",
     .fields = {{&retCityBaseInfo::cityver, "3"},
                {&retCityBaseInfo::cityid, "301"},
                {&retCityBaseInfo::tenantid, "88"},
                {&retCityBaseInfo::cityname, "杭州"},
                {&retCityBaseInfo::citycode, "0571", Encrypted},
                {&retCityBaseInfo::carrierid, "19"},
                {&retCityBaseInfo::carriername, "City Bikes", Encrypted},
                {&retCityBaseInfo::trademoney, "200", Encrypted},
                {&retCityBaseInfo::serviceinfo, "http://gateway", Encrypted},
                {&retCityBaseInfo::exchangeKey, "gateway-key-001", Encrypted}},
     .list = listOf(&retCityBaseInfo::getServiceInfoList),
     .entryFields = {{&retCityBaseInfo::ServiceInfoList::name, "西湖"},
                     {&retCityBaseInfo::ServiceInfoList::serviceinfo, "http://north"},
                     {&retCityBaseInfo::ServiceInfoList::rule, "^10"},
                     {&retCityBaseInfo::ServiceInfoList::remark, "main"}}},

    {.path = "/tarnix/business/memberbizinfo",
     .type = typeid(retMemberBizInfo),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<data><item>"
            "<cityid>301</cityid>"
            "<cityname>4UhhX/AIHcfC67JDaRBcXQ==</cityname>"
            "<citycode>2fZClKAMlJsRFcsHBsP97w==</citycode>"
            "<status>vRhvxPQWBLCXhav15NGUlQ==</status>"
            "<carrierid>19</carrierid>"
            "</item></data></r>",
     .list = listOf(&retMemberBizInfo::getBizInfo),
     .entryFields = {{&retMemberBizInfo::BizInfo::cityid, "301"},
                     {&retMemberBizInfo::BizInfo::cityname, "杭州", Encrypted},
                     {&retMemberBizInfo::BizInfo::citycode, "0571", Encrypted},
                     {&retMemberBizInfo::BizInfo::status, "online", Encrypted},
                     {&retMemberBizInfo::BizInfo::carrierid, "19"}}},

    {.path = "/tarnix/manager/submitMail",
     .type = typeid(retSubmitMail),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<mailid>610</mailid></r>",
     .fields = {{&retSubmitMail::mailid, "610"}}},

    {.path = "/tarnix/manager/listMail",
     .type = typeid(retListMail),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<data><item>"
            "<id>610</id>"
            "<tilte>Flat tyre</tilte>"
            "<content>Ride safely</content>"
            "<reply>Mended</reply>"
            "<createTime>2024-03-05</createTime>"
            "</item></data></r>",
     .list = listOf(&retListMail::getListMail),
     .entryFields = {{&retListMail::ListMail::id, "610"},
                     {&retListMail::ListMail::tilte, "Flat tyre"},
                     {&retListMail::ListMail::content, "Ride safely"},
                     {&retListMail::ListMail::reply, "Mended"},
                     {&retListMail::ListMail::createTime, "2024-03-05"}}},

    {.path = "/tarnix/manager/listAnnc",
     .type = typeid(retListAnnc),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<data><item>"
            "<anncId>55</anncId>"
            "<title>Greeting</title>"
            "<content>Ride safely</content>"
            "<createTime>2024-03-05</createTime>"
            "<type>2</type>"
            "</item></data></r>",
     .list = listOf(&retListAnnc::getListAnnc),
     .entryFields = {{&retListAnnc::ListAnnc::anncId, "55"},
                     {&retListAnnc::ListAnnc::title, "Greeting"},
                     {&retListAnnc::ListAnnc::content, "Ride safely"},
                     {&retListAnnc::ListAnnc::createTime, "2024-03-05"},
                     {&retListAnnc::ListAnnc::type, "2"}}},
};

}  // namespace Ryvelcore::Samples
