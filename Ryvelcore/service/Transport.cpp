#include <Ryvelcore/RyvelError.h>
#include <Ryvelcore/messages/Routes.h>
#include <Ryvelcore/platform/Http.h>
#include <Ryvelcore/service/Transport.h>
#include <Ryvelcore/service/UserDefaultKeys.h>

namespace Ryvelcore {

Promise<BodyPtr> postMessage(std::string url, const BodyPtr& message, SecureKeyPtr key,
                             QueuePtr queue) {
    constexpr std::chrono::duration<double> timeout(UserDefaultKeys::timeout);
    Http::Request request{
        .url = std::move(url),
        .contentType = "text/xml",
        .body = message->encode(key).value_or(""),
        .timeout = std::chrono::round<std::chrono::milliseconds>(timeout),
    };
    return Http::post(std::move(request))
        .then(std::move(queue), [message, key = std::move(key)](const Http::Reply& reply) {
            if (reply.failure) return requestError(*message, reply.failure->text());
            return message->context()->createResponseBody(pathOf(*message), reply.body, key);
        });
}

BodyPtr requestError(const CorvaneBody& message, std::string reason) {
    BodyPtr reply = message.context()->createResponseBody(pathOf(message));
    reply->setRetcode(std::string(Err::REQUEST_ERR));
    reply->setRetmsg(std::move(reason));
    return reply;
}

}  // namespace Ryvelcore
