#pragma once

// What a host may see of the managers. The centres and the gateway manager stay inside.

#include <Ryvelcore/service/QJManager.h>
#include <Ryvelcore/service/SelectAlgorithm.h>
#include <Ryvelcore/service/UserDefaultKeys.h>
