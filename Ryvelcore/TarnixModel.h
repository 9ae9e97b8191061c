#pragma once

// The application, its businesses and their cities, and the member.

#include <Ryvelcore/model/Announcement.h>
#include <Ryvelcore/model/AppBusiness.h>
#include <Ryvelcore/model/AppInfo.h>
#include <Ryvelcore/model/AppVersion.h>
#include <Ryvelcore/model/ServiceAccessPoint.h>
#include <Ryvelcore/model/ServiceInfo.h>
#include <Ryvelcore/model/UserInfo.h>
#include <Ryvelcore/model/UserMail.h>
