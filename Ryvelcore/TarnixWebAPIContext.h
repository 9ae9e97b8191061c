#pragma once

#include <Ryvelcore/Common.h>
#include <Ryvelcore/messages/BaseCorvaneBody.h>

namespace Ryvelcore {

/// Makes the bodies of all request paths; see `CorvaneContext` for what each operation does.
/// It starts with the XML pair and no keys. Thread-safe. It must be owned by a `shared_ptr`,
/// since its bodies keep it alive.
class RYVELCORE_API TarnixWebAPIContext : public Corvane::CorvaneContext,
                                          public std::enable_shared_from_this<TarnixWebAPIContext> {
public:
    using PairPtr = std::shared_ptr<Corvane::KxVisitablePair>;

    TarnixWebAPIContext();

    PairPtr visitablePair() const override;
    /// Null changes nothing.
    void setVisitablePair(PairPtr visitablePair) override;

    std::shared_ptr<CorvaneContext> setSecureKey(SecureKeyPtr secureKey) override;
    SecureKeyPtr getSecureKey(std::string_view name) const override;
    std::optional<SecureKeys> getSecureKeys() const override;

    BodyPtr createRequestBody(std::string_view requestMapping) override;
    BodyPtr createRequestBody(std::string_view requestMapping, OptionalView content) override;
    BodyPtr createRequestBody(std::string_view requestMapping, OptionalView content,
                              const SecureKeyPtr& secureKey) override;

    BodyPtr createResponseBody(std::string_view requestMapping) override;
    BodyPtr createResponseBody(std::string_view requestMapping, OptionalView content) override;
    BodyPtr createResponseBody(std::string_view requestMapping, OptionalView content,
                               const SecureKeyPtr& secureKey) override;

private:
    Guard guard_;
    PairPtr visitablePair_;
    SecureKeys secureKeys_;
};

}  // namespace Ryvelcore
