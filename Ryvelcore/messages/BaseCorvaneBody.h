#pragma once

#include <Ryvelcore/Common.h>

#include <cstdint>

namespace Ryvelcore {

/// The base of every message class; see `CorvaneBody` for what each operation does. By itself it
/// reads nothing and encodes to nothing, and stands for a path that names no message.
class RYVELCORE_API BaseCorvaneBody : public CorvaneBody {
public:
    using Reader = Corvane::KxVisitableSource;
    using Writer = Corvane::KxVisitableObject;
    using ContextPtr = std::shared_ptr<Corvane::CorvaneContext>;

    void decode(const Reader& visitableSource, const SecureKeys& secureKeys) override;

    ContextPtr context() const override { return context_; }
    void setContext(ContextPtr context) override { context_ = std::move(context); }

    bool isValid() const override { return valid_; }

    OptionalText retcode() const override { return retcode_; }
    void setRetcode(OptionalText retcode) override { retcode_ = std::move(retcode); }
    OptionalText retmsg() const override { return retmsg_; }
    void setRetmsg(OptionalText retmsg) override { retmsg_ = std::move(retmsg); }
    OptionalText clientid() const override { return clientid_; }
    void setClientid(OptionalText clientid) override { clientid_ = std::move(clientid); }
    OptionalText accessToken() const override { return accessToken_; }
    void setAccessToken(OptionalText accessToken) override {
        accessToken_ = std::move(accessToken);
    }

    bool successful() const override;

    KxSeverMode serverMode() const override { return KxSeverMode::SERMODE_NORMAL; }
    bool checkSession() const override;
    bool checkLogin() const override;
    bool checkAccessToken() const override;

    OptionalText encode() const override;
    OptionalText encode(const Corvane::WriterPtr& visitableObject) const override;
    OptionalText encode(const SecureKeyPtr& secureKey) const override;
    OptionalText encode(const Corvane::WriterPtr& visitableObject,
                        const SecureKeyPtr& secureKey) const override;

    /// Where all the forms above end, as object 1 of 1. Writer and keys may be null.
    virtual OptionalText encode(std::uint8_t index, std::uint8_t length,
                                const Writer* visitableObject, const SecureKeys* secureKeys) const;

protected:
    // Within reach of the field tables and the sign check.
    OptionalText clientid_;
    OptionalText accessToken_;
    bool valid_ = true;

private:
    Corvane::WriterPtr contextWriter() const;

    ContextPtr context_;
    OptionalText retcode_;
    OptionalText retmsg_;
};

}  // namespace Ryvelcore
