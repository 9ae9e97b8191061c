#pragma once

#include <Ryvelcore/platform/Promise.h>

namespace Ryvelcore {

/// A mail from the member to the operator. It has no lock.
class RYVELCORE_API UserMail {
public:
    UserMail(std::string_view id, std::string_view title, std::string_view content)
        : id(id), title(title), content(content) {}
    /// A new mail, without an id.
    UserMail(std::string_view title, std::string_view content) : UserMail("", title, content) {}

    std::string id;
    std::string title;
    std::string content;
    OptionalText reply;  ///< The operator's answer.
    OptionalDate createTime;

    /// Sends a new mail about a city, at each call, and yields its id without changing `id`.
    /// It needs a member, and fails as the operations of `UserInfo` do.
    Promise<std::string> submit(std::string_view appId, std::string_view serId) const;
};

using UserMailPtr = std::shared_ptr<UserMail>;

}  // namespace Ryvelcore
