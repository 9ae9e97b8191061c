#include <Ryvelcore/messages/MemberMessages.h>
#include <Ryvelcore/model/UserMail.h>
#include <Ryvelcore/service/Replies.h>
#include <Ryvelcore/service/UserCenter.h>

namespace Ryvelcore {

Promise<std::string> UserMail::submit(std::string_view appId, std::string_view serId) const {
    return onSuccess<retSubmitMail>(
        QJManager::getInstance().userCenter()->postSubmitUserMail(appId, title, content, serId),
        [](const retSubmitMail& receipt) { return Optional::toString(receipt.mailid); });
}

}  // namespace Ryvelcore
