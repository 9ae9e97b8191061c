#include <Ryvelcore/model/ServiceAccessPoint.h>
#include <Ryvelcore/service/SelectAlgorithm.h>

#include <random>

namespace Ryvelcore {
namespace {

long randomBelow(long bound) {
    if (bound <= 1) return 0;
    thread_local std::minstd_rand engine(std::random_device{}());
    return std::uniform_int_distribution<long>(0, bound - 1)(engine);
}

}  // namespace

bool RandomSelect::selectAccessPoint(const ServiceAccessPoint& /*accessPoint*/, long count) {
    if (!randomIndex) randomIndex = randomBelow(count);
    if (currentIndex == randomIndex) return true;
    ++currentIndex;
    return false;
}

bool SiteNumberSelect::selectAccessPoint(const ServiceAccessPoint& accessPoint, long /*count*/) {
    return accessPoint.isMatch(siteNumber);
}

}  // namespace Ryvelcore
