/*
 * Holds the table of messages, which says for each path what the caller needs, which fields a
 * request has and which parts of the request and reply are encrypted or signed. Small helpers
 * describe the fields, and those that several messages share are defined once above the table. The
 * table is built at start-up and does not change afterwards; other code reads it through
 * messageFormats or asks isMessageName about a single name.
 */
#include <tests/server/wire/Formats.h>

#include <algorithm>

namespace StandIn {
namespace {

// Signed is the usual case, so both this and secret set it, and the exceptions are wrapped in
// notSigned.
FieldFormat plain(const char* name) {
    return {.name = name, .isSigned = true};
}

FieldFormat secret(const char* name) {
    return {.name = name, .isSigned = true, .isEncrypted = true};
}

// Works on its own copy, so notSigned(clientId) in the submitMail row leaves the shared clientId
// signed for all other rows.
FieldFormat notSigned(FieldFormat field) {
    field.isSigned = false;
    return field;
}

// These constants must stay above the table: objects in one file are initialized from top to
// bottom, and the table copies them while it is built.
const FieldFormat clientId = plain("clientid");
const FieldFormat token = plain("accessToken");
// The sysinfo row uses plain("appid") instead of this constant, because there the field is signed.
const FieldFormat appId = notSigned(plain("appid"));
// The wrappers combine: secret sets both flags and notSigned clears one, which leaves a field that
// is encrypted but not signed.
const FieldFormat checkCode = notSigned(secret("checkcode"));
// Gives a name to what would be a bare true at the end of a row.
constexpr bool encryptedEntries = true;

// A row lists path, root, needs, request fields, encrypted reply fields and the flag for encrypted
// entries; whatever it leaves out keeps its default. So /tarvex/netpoints/query needs nothing,
// takes an encrypted name, and encrypts both datacount and the entries of its reply. The
// getmemberinfo row names its members because it sets signedReplyFields but skips the flag. Needs
// is separate from the fields: cityinfo lists a token yet needs nothing. Upper and lower case
// differ between rows, as in cityid and cityId, so a spelling cannot be inferred from a neighbour.
const std::vector<MessageFormat> formats{
    {"/tarnix/security/getclientkey", "postClientKey", Needs::Nothing, {plain("pubkey")}, {"key"}},
    {"/tarnix/security/getcitytoken",
     "postCityToken",
     Needs::Login,
     {clientId, plain("cityid")},
     {"cityid", "accesstoken"}},
    {"/tarnix/security/getregistvcode",
     "postGetRegistVcode",
     Needs::Session,
     {appId, clientId, secret("phone")},
     {"checkcode"}},
    {"/tarnix/security/getresetpwdvcode",
     "postGetResetPwdVcode",
     Needs::Session,
     {appId, clientId, secret("phone")},
     {"checkcode"}},
    {"/tarnix/security/clientlogin",
     "postClientLogin",
     Needs::Session,
     {clientId, secret("loginname"), secret("password")}},
    {"/tarnix/security/clientlogout", "postClientLogout", Needs::Session, {clientId}},
    {"/tarnix/member/register",
     "postUserReg",
     Needs::Session,
     {clientId, secret("phone"), secret("password"), checkCode}},
    {"/tarnix/member/updatepwd",
     "postUpdatePwd",
     Needs::Login,
     {clientId, secret("password"), secret("newpassword")}},
    {"/tarnix/member/resetpwd",
     "postResetPwd",
     Needs::Session,
     {clientId, secret("phone"), secret("newpassword"), checkCode}},
    {"/tarnix/member/bindnewphone",
     "postBindNewPhone",
     Needs::Login,
     {clientId, secret("newphone"), checkCode}},
    {.path = "/tarnix/member/getmemberinfo",
     .root = "postGetMemberInfo",
     .needs = Needs::Login,
     .fields = {clientId},
     .encryptedReplyFields = {"loginname", "phone", "regdate"},
     .signedReplyFields = {"loginname", "phone"}},
    {"/tarnix/manager/sysinfo", "postSysInfo", Needs::Nothing, {plain("appid")}},
    {"/tarnix/manager/submitMail",
     "postSubmitMail",
     Needs::Login,
     {notSigned(plain("title")), notSigned(plain("content")), notSigned(clientId),
      notSigned(plain("cityId")), appId}},
    {"/tarnix/manager/listMail",
     "postListMail",
     Needs::Login,
     {clientId, plain("start"), plain("limit")}},
    {"/tarnix/business/citylistinfo",
     "postCityListInfo",
     Needs::Nothing,
     {appId, notSigned(plain("businesstype"))}},
    {"/tarnix/business/citybaseinfo",
     "postCityBaseInfo",
     Needs::Session,
     {clientId, plain("cityid"), appId},
     {"citycode", "carriername", "trademoney", "serviceinfo", "exchangeKey"}},

    {"/tarvex/business/cityinfo", "PostCityinfo", Needs::Nothing, {token}},
    {"/tarvex/business/bizinfo", "PostBizinfo", Needs::Token, {token}},
    {"/tarvex/business/enabletrade", "postEnableTrade", Needs::Token, {token}},
    {"/tarvex/business/disabletrade", "postDisableTrade", Needs::Token, {token}},
    {"/tarvex/business/records",
     "postTradeRecords",
     Needs::Token,
     {token, secret("starttime"), secret("endtime"), secret("beginindex"), secret("retcount"),
      secret("featurecode")},
     {"datacount"},
     encryptedEntries},
    {"/tarvex/bike/request",
     "PostGWRequest",
     Needs::Token,
     {token, plain("terminalType"), plain("requestType"), plain("siteNum"), plain("parkNum")}},
    {"/tarvex/payment/getcharge",
     "PostGetCharge",
     Needs::Token,
     {token, plain("orderId"), plain("channel")}},
    {"/tarvex/payment/checkOrderStatus",
     "PostCheckOrderStatus",
     Needs::Token,
     {token, plain("orderId")}},
    {"/tarvex/payment/getorders",
     "PostGetOrders",
     Needs::Token,
     {token, plain("ordertype"), plain("orderstatus"), plain("start"), plain("limit")},
     {"datacount"},
     encryptedEntries},
    {"/tarvex/netpoints/nearstationstatus",
     "postNearStationStatus",
     Needs::Nothing,
     {secret("lon"), secret("lat"), secret("len")},
     {"datacount"},
     encryptedEntries},
    {"/tarvex/netpoints/status",
     "PostStationStatus",
     Needs::Nothing,
     {secret("stationId")},
     {"number", "name", "lon", "lat", "address", "status", "updatetime", "totalcount", "rentcount",
      "restorecount"}},
    {"/tarvex/netpoints/query",
     "postNetpointQuery",
     Needs::Nothing,
     {secret("name")},
     {"datacount"},
     encryptedEntries},
    {"/tarvex/netpoints/posinfo",
     "PostNetpointInfo",
     Needs::Nothing,
     {secret("pointid")},
     {"posinfos"}},
};

}  // namespace

const std::vector<MessageFormat>& messageFormats() {
    return formats;
}

// For /tarvex/bike/request this gives "request". Text without a slash comes back whole, because
// npos + 1 wraps round to 0.
std::string messageName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Compares with the last part of each path, not with the root, so "request" is a message name and
// "PostGWRequest" is not. Case matters.
bool isMessageName(const std::string& name) {
    return std::ranges::any_of(
        formats, [&](const MessageFormat& format) { return messageName(format.path) == name; });
}

}  // namespace StandIn
