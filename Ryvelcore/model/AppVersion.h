#pragma once

#include <Ryvelcore/Common.h>

namespace Ryvelcore {

/// The newest version of the application, as the member server announces it. Thread-safe.
class RYVELCORE_API AppVersion {
public:
    AppVersion(std::string_view appId, std::string_view version, bool isMandatory)
        : isMandatory_(isMandatory), version_(version), appId_(appId) {}

    bool isMandatory() const { return isMandatory_; }
    const std::string& version() const { return version_; }

    /// Records this version as ignored, but only if it is mandatory.
    void ignore() const;
    /// Whether to offer this version to a user of `current`: it is another one, and not ignored.
    bool isLatest(std::string_view current) const;

private:
    bool isMandatory_;
    std::string version_;
    std::string appId_;
};

}  // namespace Ryvelcore
