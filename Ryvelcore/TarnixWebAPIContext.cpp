#include <Ryvelcore/TarnixWebAPIContext.h>
#include <Ryvelcore/messages/Routes.h>
#include <WebAPI/codec/Xml.h>

namespace Ryvelcore {

TarnixWebAPIContext::TarnixWebAPIContext()
    : visitablePair_(std::make_shared<Corvane::KxXmlVisitablePair>()) {}

TarnixWebAPIContext::PairPtr TarnixWebAPIContext::visitablePair() const {
    return guard_.read(visitablePair_);
}

void TarnixWebAPIContext::setVisitablePair(PairPtr visitablePair) {
    if (visitablePair) guard_.write(visitablePair_, std::move(visitablePair));
}

std::shared_ptr<Corvane::CorvaneContext> TarnixWebAPIContext::setSecureKey(SecureKeyPtr secureKey) {
    if (secureKey) {
        const std::string name = secureKey->name();
        const std::scoped_lock lock(guard_);
        secureKeys_[name].swap(secureKey);
    }
    return shared_from_this();
}

SecureKeyPtr TarnixWebAPIContext::getSecureKey(std::string_view name) const {
    const std::scoped_lock lock(guard_);
    const auto found = secureKeys_.find(name);
    return found == secureKeys_.end() ? nullptr : found->second;
}

std::optional<SecureKeys> TarnixWebAPIContext::getSecureKeys() const {
    return guard_.read(secureKeys_);
}

BodyPtr TarnixWebAPIContext::createRequestBody(std::string_view requestMapping) {
    const Route* route = findRoute(requestMapping);
    BodyPtr body = route ? route->makeRequest() : std::make_shared<BaseCorvaneBody>();
    body->setContext(shared_from_this());
    return body;
}

BodyPtr TarnixWebAPIContext::createRequestBody(std::string_view requestMapping,
                                               OptionalView /*content*/) {
    return createRequestBody(requestMapping);
}

BodyPtr TarnixWebAPIContext::createRequestBody(std::string_view requestMapping,
                                               OptionalView /*content*/,
                                               const SecureKeyPtr& /*secureKey*/) {
    return createRequestBody(requestMapping);
}

BodyPtr TarnixWebAPIContext::createResponseBody(std::string_view requestMapping) {
    return createResponseBody(requestMapping, std::nullopt, nullptr);
}

BodyPtr TarnixWebAPIContext::createResponseBody(std::string_view requestMapping,
                                                OptionalView content) {
    return createResponseBody(requestMapping, content, nullptr);
}

BodyPtr TarnixWebAPIContext::createResponseBody(std::string_view requestMapping,
                                                OptionalView content,
                                                const SecureKeyPtr& secureKey) {
    const Route* route = findRoute(requestMapping);
    BodyPtr body = route ? route->makeResponse() : std::make_shared<BaseCorvaneBody>();
    if (route) {
        const SecureKeys keys =
            secureKey ? SecureKeys{{secureKey->name(), secureKey}} : guard_.read(secureKeys_);
        body->decode(*visitablePair()->getVisitableSource(content.value_or("")), keys);
    }
    body->setContext(shared_from_this());
    return body;
}

}  // namespace Ryvelcore
