#pragma once

#include <Ryvelcore/Common.h>

namespace Ryvelcore {

/// The facade of a city service, of whatever business. Cast it to `BikeBusinessService` to use it.
class RYVELCORE_API BusinessService {
public:
    virtual ~BusinessService() = default;
};

using BusinessServicePtr = std::shared_ptr<BusinessService>;

}  // namespace Ryvelcore
