#pragma once

// How the model and the facade turn a reply into a result.

#include <Ryvelcore/RyvelError.h>
#include <Ryvelcore/service/Membership.h>
#include <Ryvelcore/service/QJManager.h>

#include <vector>

namespace Ryvelcore {

/// For use in a continuation: takes the reply as its own class, or throws the rejection with its
/// code and, as the detail, the server's message.
template <class ResponseBody>
const ResponseBody& acceptReply(const BodyPtr& reply) {
    if (!reply->successful()) throw Err::rejection(reply->retcode(), reply->retmsg());
    return dynamic_cast<const ResponseBody&>(*reply);
}

/// Continues on the member-server queue with `read(const ResponseBody&)`, if the reply is accepted.
template <class ResponseBody, class Read>
auto onSuccess(const Promise<BodyPtr>& reply, Read read) {
    return reply.then(QJManager::getInstance().queue,
                      [read = std::move(read)](const BodyPtr& body) {
                          return read(acceptReply<ResponseBody>(body));
                      });
}

/// The same for a member's query: once the member has left, even a refusal becomes "103".
template <class ResponseBody, class Read>
auto onSuccess(const Membership& membership, const Promise<BodyPtr>& reply, Read read) {
    return reply.then(QJManager::getInstance().queue,
                      [membership, read = std::move(read)](const BodyPtr& body) {
                          membership.ensureCurrent();
                          return read(acceptReply<ResponseBody>(body));
                      });
}

/// One result for each entry of a reply's list, in order.
template <class Entry, class Convert>
auto convertEach(const std::vector<std::shared_ptr<Entry>>& entries, Convert convert) {
    std::vector<decltype(convert(*entries.front()))> results;
    results.reserve(entries.size());
    for (const auto& entry : entries) results.push_back(convert(*entry));
    return results;
}

/// Absent for a field that is absent, or not a date in the servers' pattern.
inline OptionalDate toDate(const OptionalText& field) {
    return Date::stringToDate(Optional::toString(field));
}

}  // namespace Ryvelcore
