#pragma once

#include <Ryvelcore/Forward.h>
#include <Ryvelcore/model/BusinessService.h>
#include <Ryvelcore/model/ServiceAccessPoint.h>
#include <Ryvelcore/platform/SharedLoad.h>
#include <Ryvelcore/service/Membership.h>

#include <vector>

namespace Ryvelcore {

class SelectAlgorithm;

namespace Pattern {
class Compilation;
}

/// One city of a business, and the way to its gateway. Thread-safe. It must be owned by a
/// `shared_ptr`.
class RYVELCORE_API ServiceInfo : public std::enable_shared_from_this<ServiceInfo> {
public:
    using AccessPoints = std::vector<ServiceAccessPointPtr>;
    using HaveToken = std::function<void(const ServiceInfoPtr& serviceInfo)>;
    using NoToken = std::function<void(const KxReturnInfo& error)>;

    ServiceInfo(std::string_view id, AppBusinessPtr appBiz) : appBiz(std::move(appBiz)), id_(id) {}

    const AppBusinessPtr appBiz;

    // What the city list says.
    std::string id() const { return guard_.read(id_); }
    void setId(std::string value) { guard_.write(id_, std::move(value)); }
    OptionalText version() const { return guard_.read(version_); }
    void setVersion(OptionalText value) { guard_.write(version_, std::move(value)); }
    OptionalText name() const { return guard_.read(name_); }
    void setName(OptionalText value) { guard_.write(name_, std::move(value)); }
    OptionalText code() const { return guard_.read(code_); }
    void setCode(OptionalText value) { guard_.write(code_, std::move(value)); }
    OptionalText type() const { return guard_.read(type_); }
    void setType(OptionalText value) { guard_.write(type_, std::move(value)); }
    OptionalText carrierId() const { return guard_.read(carrierId_); }
    void setCarrierId(OptionalText value) { guard_.write(carrierId_, std::move(value)); }
    OptionalText tenantId() const { return guard_.read(tenantId_); }
    void setTenantId(OptionalText value) { guard_.write(tenantId_, std::move(value)); }
    OptionalText anncId() const { return guard_.read(anncId_); }
    void setAnncId(OptionalText value) { guard_.write(anncId_, std::move(value)); }

    // The details, which the first gateway request loads.
    bool loaded() const { return guard_.read(loaded_); }
    void setLoaded(bool value) { guard_.write(loaded_, value); }
    AccessPoints accessPoints() const { return guard_.read(accessPoints_); }
    void setAccessPoints(AccessPoints value) { guard_.write(accessPoints_, std::move(value)); }
    OptionalText carrierName() const { return guard_.read(carrierName_); }
    void setCarrierName(OptionalText value) { guard_.write(carrierName_, std::move(value)); }
    OptionalText tradeMoney() const { return guard_.read(tradeMoney_); }
    void setTradeMoney(OptionalText value) { guard_.write(tradeMoney_, std::move(value)); }
    /// The address that serves when no access point is chosen.
    OptionalText defautAccessPoint() const { return guard_.read(defautAccessPoint_); }
    void setDefautAccessPoint(OptionalText value) {
        guard_.write(defautAccessPoint_, std::move(value));
    }
    /// The text of the gateway's AES key.
    OptionalText exchageKey() const { return guard_.read(exchageKey_); }
    void setExchageKey(OptionalText value) { guard_.write(exchageKey_, std::move(value)); }

    /// The member's token at this city's gateway. It is gone when the saved login is forgotten or
    /// another member's replaces it. Clear it to have the next request fetch a new one.
    OptionalText accessToken() const;
    void setAccessToken(OptionalText value);

    /// The facade, if it has been made.
    BusinessServicePtr bizService() const { return facadeGuard_.read(bizService_); }
    void setBizService(BusinessServicePtr value) {
        facadeGuard_.write(bizService_, std::move(value));
    }
    /// The facade, made on first use; null unless this is the bicycle business.
    BusinessServicePtr getBusinessService();

    /// The base address of the member server.
    std::string serverInfo() const;

    /// Takes the values of a city-list entry, or those of a base-information reply, whose access
    /// points are appended. Any other body changes nothing.
    void fillFromBody(const CorvaneBody& body);

    /// Sees to the token, fetching one if there is none and a login is saved. Exactly one of the
    /// callbacks is then called, on the queue. A null queue throws `std::invalid_argument`.
    void checkToken(const QueuePtr& on, HaveToken haveToken, NoToken noToken);
    /// On the main queue.
    void checkToken(HaveToken haveToken, NoToken noToken);

private:
    friend class AppBusiness;
    friend class BikeGateWay;
    friend class DataManager;

    /// Where one request goes, and the key that it is written and read with.
    struct Destination {
        ServiceAccessPointPtr point;
        SecureKeyPtr key;
    };

    Promise<Destination> selectAccessPoint(const std::shared_ptr<SelectAlgorithm>& select);
    ServiceAccessPointPtr chooseAccessPoint(SelectAlgorithm& select);
    Promise<void> ensureLoaded();
    Promise<void> loadExtraDataFromServer();

    Promise<void> ensureToken();
    Promise<void> getServiceToken();
    void keepAccessToken(OptionalText value, const Membership& membership);
    /// Frees a token whose member has left, which reads as absent already.
    void dropGoneAccessToken();

    SharedLoad<void> load_;

    Guard guard_;
    std::string id_;
    OptionalText version_;
    OptionalText name_;
    OptionalText code_;
    OptionalText type_;
    OptionalText carrierId_;
    OptionalText tenantId_;
    OptionalText anncId_;
    bool loaded_ = false;
    AccessPoints accessPoints_;
    OptionalText carrierName_;
    OptionalText tradeMoney_;
    OptionalText defautAccessPoint_;
    OptionalText exchageKey_;
    MemberBound<OptionalText> accessToken_;
    /// Those of the access points' rules, so that a later choice finds them compiled.
    std::vector<std::shared_ptr<Pattern::Compilation>> compiledRules_;

    Guard facadeGuard_;  ///< Apart, since making the facade reads the members above.
    BusinessServicePtr bizService_;
};

}  // namespace Ryvelcore
