#include <Ryvelcore/messages/GatewayMessages.h>
#include <Ryvelcore/messages/MemberMessages.h>
#include <Ryvelcore/messages/Routes.h>

#include <algorithm>

namespace Ryvelcore {
namespace {

template <class Body>
BodyPtr make() {
    return std::make_shared<Body>();
}

template <class RequestBody, class ResponseBody>
constexpr Route route(std::string_view path) {
    return {path, &typeid(RequestBody), make<RequestBody>, make<ResponseBody>};
}

constexpr std::array routes{
    route<postClientKey, retClientKey>("/tarnix/security/getclientkey"),
    route<postCityToken, retCityToken>("/tarnix/security/getcitytoken"),
    route<postGetRegistVcode, retGetRegistVcode>("/tarnix/security/getregistvcode"),
    route<postGetResetPwdVcode, retGetResetPwdVcode>("/tarnix/security/getresetpwdvcode"),
    route<postUserReg, retUserReg>("/tarnix/member/register"),
    route<postClientLogin, retClientLogin>("/tarnix/security/clientlogin"),
    route<postUpdatePwd, retUpdatePwd>("/tarnix/member/updatepwd"),
    route<postResetPwd, retResetPwd>("/tarnix/member/resetpwd"),
    route<postBindNewPhone, retBindNewPhone>("/tarnix/member/bindnewphone"),
    route<postGetMemberInfo, retGetMemberInfo>("/tarnix/member/getmemberinfo"),
    route<postClientLogout, retClientLogout>("/tarnix/security/clientlogout"),
    route<postSysInfo, retSysInfo>("/tarnix/manager/sysinfo"),
    route<postCityListInfo, retCityListInfo>("/tarnix/business/citylistinfo"),
    route<postCityBaseInfo, retCityBaseInfo>("/tarnix/business/citybaseinfo"),
    route<postMemberBizInfo, retMemberBizInfo>("/tarnix/business/memberbizinfo"),
    route<postSubmitMail, retSubmitMail>("/tarnix/manager/submitMail"),
    route<postListMail, retListMail>("/tarnix/manager/listMail"),
    route<postListAnnc, retListAnnc>("/tarnix/manager/listAnnc"),
    route<PostCityinfo, RetCityinfo>("/tarvex/business/cityinfo"),
    route<PostBizinfo, RetBizinfo>("/tarvex/business/bizinfo"),
    route<PostSetBizStatus, RetSetBizStatus>("/tarvex/business/setbiz"),
    route<PostGWRequest, RetGWRequest>("/tarvex/bike/request"),
    route<postEnableTrade, retEnableTrade>("/tarvex/business/enabletrade"),
    route<postDisableTrade, retDisableTrade>("/tarvex/business/disabletrade"),
    route<PostGetCharge, RetGetCharge>("/tarvex/payment/getcharge"),
    route<PostCheckOrderStatus, RetCheckOrderStatus>("/tarvex/payment/checkOrderStatus"),
    route<PostGetOrders, RetGetOrders>("/tarvex/payment/getorders"),
    route<postNearStationStatus, retNearStationStatus>("/tarvex/netpoints/nearstationstatus"),
    route<PostStationStatus, RetStationStatus>("/tarvex/netpoints/status"),
    route<postNetpointQuery, retNetpointQuery>("/tarvex/netpoints/query"),
    route<PostNetpointInfo, RetNetpointInfo>("/tarvex/netpoints/posinfo"),
    route<postTradeRecords, retTradeRecords>("/tarvex/business/records"),
    route<PostChargeRequest, RetChargeRequest>("/tarvex/charge/request"),
};

}  // namespace

const Route* findRoute(std::string_view path) {
    const auto* found = std::ranges::find(routes, path, &Route::path);
    return found == routes.end() ? nullptr : found;
}

std::string_view pathOf(const std::type_info& requestClass) {
    const auto* found = std::ranges::find_if(
        routes, [&](const Route& row) { return *row.requestClass == requestClass; });
    return found == routes.end() ? "" : found->path;
}

}  // namespace Ryvelcore
