/*
 * Sends a prepared message to a city's gateway. processPrepare() obtains the access token if the
 * message needs one, then an access point with its key, and processRequest() adds the route and
 * the padded tenant id to the address and posts it. The steps are chained on one concurrent queue,
 * so no thread is held between them.
 */
#include <Ryvelcore/TarnixWebAPIContext.h>
#include <Ryvelcore/messages/Routes.h>
#include <Ryvelcore/model/ServiceInfo.h>
#include <Ryvelcore/service/BikeGateWay.h>
#include <Ryvelcore/service/Membership.h>
#include <Ryvelcore/service/Transport.h>
#include <WebAPI/keys/KxAESSecureKey.h>
#include <WebAPI/platform/Console.h>

#include <array>
#include <charconv>
#include <cstdio>

namespace Ryvelcore {
namespace {

/// The id padded to four characters; absent unless it is a signed 32-bit decimal integer.
OptionalText tenantText(std::string_view tenantId) {
    // from_chars takes no plus sign, so one is dropped. "+-5" keeps its plus and is refused, where
    // it would otherwise pass as -5.
    if (tenantId.starts_with('+') && !tenantId.starts_with("+-")) tenantId.remove_prefix(1);
    const char* end = tenantId.data() + tenantId.size();
    std::int32_t number = 0;
    const auto [stop, error] = std::from_chars(tenantId.data(), end, number);
    // Digits followed by anything else, such as "12a", stop before the end and are refused too.
    if (error != std::errc() || stop != end) return std::nullopt;

    std::array<char, sizeof "-2147483648"> text{};
    // The sign counts towards the width: "7" becomes "0007", "-5" becomes "-005", and "12345"
    // stays as it is.
    std::snprintf(text.data(), text.size(), "%04d", number);
    return text.data();
}

}  // namespace

BikeGateWay& BikeGateWay::getInstance() {
    static auto& bgw = *new BikeGateWay;
    return bgw;
}

BikeGateWay::BikeGateWay()
    : queue_(DispatchQueue::concurrent("com.qarvo.ryvel.BikeGateWay")),
      factory_(std::make_shared<TarnixWebAPIContext>()) {}

SecureKeyPtr BikeGateWay::setExchangeKey(const std::string& key) {
    std::unique_lock lock(guard_);
    if (currentKey_ == key) return currentCipher_;
    // Built before either member is assigned, so if the constructor throws, the old text and its
    // cipher still belong together.
    SecureKeyPtr cipher = std::make_shared<Corvane::KxAESSecureKey>(key);
    currentCipher_ = cipher;
    currentKey_ = key;
    lock.unlock();

    Corvane::Console::print("---->setExchangeKey = ");
    return cipher;
}

Promise<BodyPtr> BikeGateWay::processPrepare(const ServiceInfoPtr& service, const BodyPtr& message,
                                             const std::shared_ptr<SelectAlgorithm>& select) {
    // Noted before any waiting starts, so that a change of member during the token request or the
    // selection is noticed.
    const Membership membership = Membership::current();
    const auto send = [=, this](const ServiceInfo::Destination& destination) {
        // Checked as late as possible, right before sending. Messages without a token are not tied
        // to a member and skip this.
        if (message->checkAccessToken()) membership.ensureCurrent();
        return processRequest(*service, Optional::toString(destination.point->accessPoint), message,
                              destination.key);
    };
    if (!message->checkAccessToken()) return service->selectAccessPoint(select).then(queue_, send);

    return service->ensureToken().then(queue_, [=, this] {
        // The token is read only after ensureToken() has succeeded; the access point is chosen
        // after that.
        message->setAccessToken(service->accessToken());
        return service->selectAccessPoint(select).then(queue_, send);
    });
}

Promise<BodyPtr> BikeGateWay::processRequest(const ServiceInfo& service,
                                             const std::string& accessPoint, const BodyPtr& message,
                                             const SecureKeyPtr& key) {
    const OptionalText tenant = tenantText(Optional::toString(service.tenantId()));
    if (!tenant)
        return Promise<BodyPtr>::fulfilled(requestError(*message, "The tenant id is not usable"));

    const std::string path(pathOf(*message));
    Corvane::Console::log("\nGW Send... \nAccessPoint = " + accessPoint + " \nRequestMapping ＝ " +
                          path + " \ntenantId = " + *tenant);
    return postMessage(accessPoint + path + "?tenantId=" + *tenant, message, key, queue_);
}

}  // namespace Ryvelcore
