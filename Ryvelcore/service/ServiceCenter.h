#pragma once

#include <Ryvelcore/messages/MemberMessages.h>
#include <Ryvelcore/messages/Routes.h>
#include <Ryvelcore/service/QJManager.h>

namespace Ryvelcore {

/// The member server's requests about cities. Each yields what `processPrepare` yields.
class ServiceCenter {
public:
    explicit ServiceCenter(QJManager& mtm) : mtm_(mtm) {}

    Promise<BodyPtr> postServiceInfo(std::string_view appId, std::string_view serId) {
        const auto body = createRequest<postCityBaseInfo>(*mtm_.factory_);
        body->appid = appId;
        body->cityid = serId;
        return mtm_.processPrepare(body);
    }

    Promise<BodyPtr> postServiceList(std::string_view appId, std::string_view bkey) {
        const auto body = createRequest<postCityListInfo>(*mtm_.factory_);
        body->businesstype = bkey;
        body->appid = appId;
        return mtm_.processPrepare(body);
    }

    Promise<BodyPtr> postServiceAccessToken(std::string_view cityId) {
        const auto body = createRequest<postCityToken>(*mtm_.factory_);
        body->cityid = cityId;
        return mtm_.processPrepare(body);
    }

private:
    QJManager& mtm_;
};

}  // namespace Ryvelcore
