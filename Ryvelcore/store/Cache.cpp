// The store's cache of businesses, cities and access points.

#include <Ryvelcore/model/AppBusiness.h>
#include <Ryvelcore/model/ServiceInfo.h>
#include <Ryvelcore/store/Connection.h>
#include <Ryvelcore/store/DataManager.h>
#include <Ryvelcore/store/SecretColumn.h>
#include <WebAPI/platform/Console.h>

namespace Ryvelcore {
namespace {

constexpr std::string_view exchangeKeyPurpose = "exchange key";

/// Naming the member by id and name keeps a token from anyone else, even the next owner of the same
/// phone number, if clearing it failed or was cut short. The id's length marks where the name
/// begins, so that no two members share a purpose. An earlier release named the name alone
/// ("access token of "): such a token opens for nobody now, and is fetched again.
std::string tokenPurpose(const Membership& membership) {
    const std::optional<Member>& member = membership.member();
    if (!member) return "access token set by the host";
    return "access token for " + std::to_string(member->userId.size()) + ":" + member->userId +
           member->userName;
}

/// An earlier release's token in clear names nobody, not even the saved login, whose number may
/// have passed to somebody else since: it opens for nobody, and is fetched again.
std::string openToken(std::string_view stored, const Membership& membership) {
    return SecretColumn::isSealed(stored) ? SecretColumn::open(stored, tokenPurpose(membership))
                                          : "";
}

void announce(const char* operation) {
    Corvane::Console::print(std::string("DataManager---->") + operation);
}

bool succeededOrPrinted(const Connection::Error& error) {
    if (error) Corvane::Console::print(*error);
    return !error;
}

}  // namespace

AppBusinessPtr DataManager::getAppBusinessById(std::string_view bkey) {
    announce("getAppBusinessById");
    const auto [rows, error] = db_->query(
        "SELECT APP_ID_,ID_,B_VER_,ANNC_ID_ FROM T_BUSINESS WHERE ID_ = ?", {std::string(bkey)});
    if (error || rows.empty()) return nullptr;
    const Connection::Row& row = rows.back();
    return std::make_shared<AppBusiness>(row[0], row[1], row[2], row[3]);
}

bool DataManager::saveAppBusiness(const AppBusinessPtr& business) {
    announce("saveAppBusiness");
    const std::string& bkey = business->bkey;
    return succeededOrPrinted(db_->transaction([&](SQLite::Database& db) {
        run(db, "DELETE FROM T_BUSINESS WHERE ID_ = ?", {bkey});
        run(db, "INSERT INTO T_BUSINESS (ID_,APP_ID_,B_VER_,ANNC_ID_) VALUES (?,?,?,?)",
            {bkey, business->appId, business->version(), business->anncId()});
        run(db, "DELETE FROM T_SERVICE WHERE BIZ_ID_ = ?", {bkey});
        SQLite::Statement insert(db,
                                 "INSERT INTO T_SERVICE (ID_,SER_VER_,BIZ_ID_,SER_NAME_,SER_CODE_,"
                                 "SER_TYPE_,CARRIER_ID_,TENANT_ID_) VALUES (?,?,?,?,?,?,?,?)");
        for (const ServiceInfoPtr& city : business->services()) {
            run(insert, {city->id(), city->version(), bkey, city->name(), city->code(),
                         city->type(), city->carrierId(), city->tenantId()});
        }
    }));
}

bool DataManager::loadServices(const AppBusinessPtr& business) {
    announce("loadServices");
    const Membership membership = Membership::current();
    const auto [rows, error] = db_->query(
        "SELECT ID_,SER_VER_,SER_NAME_,SER_CODE_,SER_TYPE_,CARRIER_ID_,TENANT_ID_,ANNC_ID_,"
        "CARRIER_NAME_,TRADE_MONEY_,DEFAULT_ACCESS_POINT_,EXCHANGE_KEY_,ACCESS_TOKEN_ "
        "FROM T_SERVICE WHERE BIZ_ID_ = ?",
        {business->bkey});
    if (error) return false;

    AppBusiness::Services cities = business->services();
    for (const Connection::Row& row : rows) {
        ServiceInfo& city = *cities.emplace_back(std::make_shared<ServiceInfo>(row[0], business));
        city.setVersion(row[1]);
        city.setName(row[2]);
        city.setCode(row[3]);
        city.setType(row[4]);
        city.setCarrierId(row[5]);
        city.setTenantId(row[6]);
        city.setAnncId(row[7]);
        city.setCarrierName(row[8]);
        city.setTradeMoney(row[9]);
        city.setDefautAccessPoint(row[10]);
        city.setExchageKey(SecretColumn::open(row[11], exchangeKeyPurpose));
        city.keepAccessToken(openToken(row[12], membership), membership);
    }
    business->setServices(std::move(cities));
    return true;
}

bool DataManager::updateServiceAccessToken(const ServiceInfoPtr& service) {
    announce("updateServiceAccessToken");
    return !db_->transaction([&](SQLite::Database& db) {
        // Read in here, so that a logout either has emptied the token already or clears the column
        // afterwards.
        const Membership membership = Membership::current();
        OptionalText token = service->accessToken();
        if (!membership.isCurrent()) token.reset();
        run(db, "UPDATE T_SERVICE SET ACCESS_TOKEN_=? WHERE ID_= ?",
            {SecretColumn::seal(token, tokenPurpose(membership)), service->id()});
    });
}

bool DataManager::clearServiceAccessToken() {
    announce("clearServiceAccessToken");
    return !db_->transaction(
        [](SQLite::Database& db) { run(db, "UPDATE T_SERVICE SET ACCESS_TOKEN_ = NULL"); });
}

bool DataManager::updateServiceInfo(const ServiceInfoPtr& service) {
    announce("updateServiceInfo");
    return succeededOrPrinted(db_->transaction([&](SQLite::Database& db) {
        const OptionalText exchangeKey =
            SecretColumn::seal(service->exchageKey(), exchangeKeyPurpose);
        run(db,
            "UPDATE T_SERVICE SET ANNC_ID_=?,CARRIER_NAME_=?,TRADE_MONEY_=?,"
            "DEFAULT_ACCESS_POINT_=?,EXCHANGE_KEY_=?,TENANT_ID_=? WHERE ID_ = ?",
            {service->anncId(), service->carrierName(), service->tradeMoney(),
             service->defautAccessPoint(), exchangeKey, service->tenantId(), service->id()});
        run(db, "DELETE FROM T_SERVICE_ACCESS WHERE SER_ID_ = ?", {service->id()});
        SQLite::Statement insert(db,
                                 "INSERT INTO T_SERVICE_ACCESS (SER_ID_,NAME_,ACCESS_POINT_,RULE_,"
                                 "REMARK_) VALUES (?,?,?,?,?)");
        for (const ServiceAccessPointPtr& point : service->accessPoints()) {
            run(insert,
                {point->serId, point->name, point->accessPoint, point->rule, point->remark});
        }
    }));
}

bool DataManager::loadServiceInfo(const ServiceInfoPtr& service) {
    const auto [rows, error] = db_->query(
        "SELECT SER_ID_,NAME_,ACCESS_POINT_,RULE_,REMARK_ FROM T_SERVICE_ACCESS WHERE SER_ID_ = ?",
        {service->id()});
    if (error) return false;

    ServiceInfo::AccessPoints points = service->accessPoints();
    for (const Connection::Row& row : rows) {
        ServiceAccessPoint& point =
            *points.emplace_back(std::make_shared<ServiceAccessPoint>(row[0]));
        point.name = row[1];
        point.accessPoint = row[2];
        point.rule = row[3];
        point.remark = row[4];
    }
    service->setAccessPoints(std::move(points));
    return true;
}

}  // namespace Ryvelcore
