#pragma once

// The model, the managers and the store refer to one another; this keeps their headers apart.

#include <Ryvelcore/Common.h>

#include <memory>

namespace Ryvelcore {

class AppBusiness;
class AppInfo;
class BikeStation;
class PayOrder;
class ServiceAccessPoint;
class ServiceInfo;
class UserInfo;

using AppBusinessPtr = std::shared_ptr<AppBusiness>;
using AppInfoPtr = std::shared_ptr<AppInfo>;
using BikeStationPtr = std::shared_ptr<BikeStation>;
using PayOrderPtr = std::shared_ptr<PayOrder>;
using ServiceAccessPointPtr = std::shared_ptr<ServiceAccessPoint>;
using ServiceInfoPtr = std::shared_ptr<ServiceInfo>;
using UserInfoPtr = std::shared_ptr<UserInfo>;

}  // namespace Ryvelcore
