#pragma once

#include <Ryvelcore/messages/MemberMessages.h>
#include <Ryvelcore/messages/Routes.h>
#include <Ryvelcore/service/QJManager.h>

namespace Ryvelcore {

/// The member server's request about the application. It yields what `processPrepare` yields.
class SystemCenter {
public:
    explicit SystemCenter(QJManager& mtm) : mtm_(mtm) {}

    Promise<BodyPtr> sysinfo(std::string_view appId) {
        const auto body = createRequest<postSysInfo>(*mtm_.factory_);
        body->appid = appId;
        return mtm_.processPrepare(body);
    }

private:
    QJManager& mtm_;
};

}  // namespace Ryvelcore
