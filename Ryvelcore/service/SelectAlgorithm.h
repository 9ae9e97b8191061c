#pragma once

#include <Ryvelcore/Forward.h>

namespace Ryvelcore {

/// Chooses the access point of one request. It is asked about each of the `count` access points of
/// a city in turn, from one thread, until it answers true.
class RYVELCORE_API SelectAlgorithm {
public:
    virtual ~SelectAlgorithm() = default;

    virtual bool selectAccessPoint(const ServiceAccessPoint& accessPoint, long count) = 0;
};

/// Any access point, each as likely as the others.
class RYVELCORE_API RandomSelect : public SelectAlgorithm {
public:
    std::optional<long> randomIndex;  ///< Drawn at the first question.
    long currentIndex = 0;            ///< The place of the access point that is asked about next.

    bool selectAccessPoint(const ServiceAccessPoint& accessPoint, long count) override;
};

/// The first access point whose rule admits the station.
class RYVELCORE_API SiteNumberSelect : public SelectAlgorithm {
public:
    explicit SiteNumberSelect(std::string_view siteNumber) : siteNumber(siteNumber) {}

    const std::string siteNumber;

    bool selectAccessPoint(const ServiceAccessPoint& accessPoint, long count) override;
};

}  // namespace Ryvelcore
