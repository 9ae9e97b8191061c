#pragma once

// All that a host application needs. Start at `AppInfo::getAppInfo` and `UserInfo::getUserInfo`.

#include <Ryvelcore/RyvelDB.h>
#include <Ryvelcore/RyvelError.h>
#include <Ryvelcore/TarnixModel.h>
#include <Ryvelcore/TarnixWebAPIContext.h>
#include <Ryvelcore/TarnixWebAPIService.h>
#include <Ryvelcore/bike/BikeBusinessService.h>
#include <Ryvelcore/bike/BikeStation.h>
#include <Ryvelcore/bike/PayOrder.h>
#include <Ryvelcore/bike/Rental.h>
#include <Ryvelcore/platform/DispatchQueue.h>
#include <Ryvelcore/platform/NotificationCenter.h>
#include <Ryvelcore/platform/Preferences.h>
#include <Ryvelcore/platform/Promise.h>
#include <WebAPI/platform/Console.h>
#include <WebAPI/platform/DataDirectory.h>
#include <WebAPI/platform/KeyStore.h>
