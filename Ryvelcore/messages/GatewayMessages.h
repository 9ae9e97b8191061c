/*
 * Describes the gateway's requests and replies as classes of optional texts, with constexpr
 * `fields()` tables that tie wire names to members and flag them as signed or encrypted. A request
 * and its reply share one server mode, given as a template argument, and requests in
 * `SERMODE_NORMAL` list the access token. Request fields are all signed and reply fields never
 * are. Replies with a list keep its entries outside the table: `decodeList` fills them, and a
 * getter hands them to the conversions in `FromReply`.
 */
#pragma once

// The messages of a city's gateway: each request, then its reply.
// Names are those on the wire, letter for letter; Routes.cpp has the paths.

#include <Ryvelcore/messages/Scheme.h>

namespace Ryvelcore {

/// Asks for the city's terms.
class RYVELCORE_API PostCityinfo final
    : public Request<PostCityinfo, KxSeverMode::SERMODE_NO_TOKEN> {
public:
    static constexpr std::string_view wireName = "PostCityinfo";
    // `to_array` deduces the length, so a new field needs only a member and an entry here.
    // `accessToken_` is protected in `BaseCorvaneBody`; C++ lets a derived class form this pointer
    // through its own type, as `Self` does, but not through the base.
    static constexpr auto fields() {
        return std::to_array<Field>({
            // Always empty, since this mode gets no token; the gateway expects it all the same.
            {"accessToken", &Self::accessToken_, Signed},
        });
    }
};

// `FromReply::businessStatus` turns this into a `BikeBusinessStatus`. The fields carry no flags,
// unlike those of the station replies, which are encrypted.
class RYVELCORE_API RetCityinfo final
    : public Response<RetCityinfo, KxSeverMode::SERMODE_NO_TOKEN> {
public:
    OptionalText openmoney;
    OptionalText cityname;
    OptionalText carriername;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"openmoney", &Self::openmoney},
            {"cityname", &Self::cityname},
            {"carriername", &Self::carriername},
        });
    }
};

/// Asks for the state of the member's account.
class RYVELCORE_API PostBizinfo final : public Request<PostBizinfo, KxSeverMode::SERMODE_NORMAL> {
public:
    static constexpr std::string_view wireName = "PostBizinfo";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"accessToken", &Self::accessToken_, Signed},
        });
    }
};

class RYVELCORE_API RetBizinfo final : public Response<RetBizinfo, KxSeverMode::SERMODE_NORMAL> {
public:
    // Spelled with a capital S here and in `PostSetBizStatus`, but `bizstatus` in the replies
    // about renting and opening or closing trade. The spellings are not interchangeable.
    // `UserRentalStatus` looks its record up by this code when it is constructed.
    OptionalText bizStatus;
    // This and the six texts below have their counterparts in `UserRentalStatus`, where they stay
    // unset when the status comes from another reply, because no other status reply carries them.
    OptionalText money;
    OptionalText rentTime;
    OptionalText elapsedTime;
    OptionalText lowcarbon;
    OptionalText useTimes;
    OptionalText sumDuration;
    OptionalText sumCost;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"bizStatus", &Self::bizStatus},
            {"money", &Self::money},
            {"rentTime", &Self::rentTime},
            {"elapsedTime", &Self::elapsedTime},
            {"lowcarbon", &Self::lowcarbon},
            {"useTimes", &Self::useTimes},
            {"sumDuration", &Self::sumDuration},
            {"sumCost", &Self::sumCost},
        });
    }
};

/// Sets the state of the account. The library itself never sends it.
class RYVELCORE_API PostSetBizStatus final
    : public Request<PostSetBizStatus, KxSeverMode::SERMODE_NORMAL> {
public:
    // Has no default, so the sender must set it before encoding. The token and this state are both
    // signed.
    OptionalText bizStatus;

    static constexpr std::string_view wireName = "PostSetBizStatus";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"accessToken", &Self::accessToken_, Signed},
            {"bizStatus", &Self::bizStatus, Signed},
        });
    }
};

// Adds no fields and no table of its own, so the outcome is in the `retcode` and `retmsg` that the
// base class keeps, with `successful()` to judge the former.
class RYVELCORE_API RetSetBizStatus final
    : public Response<RetSetBizStatus, KxSeverMode::SERMODE_NORMAL> {};

/// Rents the bicycle at a dock.
class RYVELCORE_API PostGWRequest final
    : public Request<PostGWRequest, KxSeverMode::SERMODE_NORMAL> {
public:
    // This and `requestType` are free text with no default or check here; the sender chooses their
    // values.
    OptionalText terminalType;
    OptionalText requestType;
    OptionalText siteNum;  ///< The station.
    OptionalText parkNum;  ///< The dock.

    static constexpr std::string_view wireName = "PostGWRequest";
    // The station and dock are signed along with the token but not encrypted, whereas the station
    // queries flag their fields as both.
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"accessToken", &Self::accessToken_, Signed},
            {"terminalType", &Self::terminalType, Signed},
            {"requestType", &Self::requestType, Signed},
            {"siteNum", &Self::siteNum, Signed},
            {"parkNum", &Self::parkNum, Signed},
        });
    }
};

class RYVELCORE_API RetGWRequest final
    : public Response<RetGWRequest, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText bizstatus;
    // Identifies the order that the rental brought. A `PayOrder` needs this id and a city's
    // service, which is why `FromReply::rental` takes the city as well as the reply.
    OptionalText orderid;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"bizstatus", &Self::bizstatus},
            {"orderid", &Self::orderid},
        });
    }
};

/// Opens trade for the account, which brings an order to pay.
class RYVELCORE_API postEnableTrade final
    : public Request<postEnableTrade, KxSeverMode::SERMODE_NORMAL> {
public:
    // Begins with a small letter, where `PostGetCharge` and others begin with a capital. The case
    // belongs to the name and must survive a renaming of the classes.
    static constexpr std::string_view wireName = "postEnableTrade";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"accessToken", &Self::accessToken_, Signed},
        });
    }
};

class RYVELCORE_API retEnableTrade final
    : public Response<retEnableTrade, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText bizstatus;
    // The id is what `PayOrder` sends when it checks the order or asks for a charge. `orderno` is
    // a separate text that cannot stand in for it; `RetGWRequest` has no such field.
    OptionalText orderid;
    OptionalText orderno;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"bizstatus", &Self::bizstatus},
            {"orderid", &Self::orderid},
            {"orderno", &Self::orderno},
        });
    }
};

/// Closes trade for the account.
class RYVELCORE_API postDisableTrade final
    : public Request<postDisableTrade, KxSeverMode::SERMODE_NORMAL> {
public:
    static constexpr std::string_view wireName = "postDisableTrade";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"accessToken", &Self::accessToken_, Signed},
        });
    }
};

class RYVELCORE_API retDisableTrade final
    : public Response<retDisableTrade, KxSeverMode::SERMODE_NORMAL> {
public:
    // The only field of this reply besides those in the base class, so a `UserRentalStatus` made
    // from it has a state but neither an order nor the sums of `RetBizinfo`.
    OptionalText bizstatus;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"bizstatus", &Self::bizstatus},
        });
    }
};

/// Asks for what a payment channel needs to pay an order.
class RYVELCORE_API PostGetCharge final
    : public Request<PostGetCharge, KxSeverMode::SERMODE_NORMAL> {
public:
    // Requests spell it `orderId`, replies `orderid`. Both spellings are wire names, so the two
    // must not be unified.
    OptionalText orderId;
    // One of the texts in `PayChargeChannel`, such as "alipay". Nothing here checks it, so any
    // other text would be encoded just the same.
    OptionalText channel;

    static constexpr std::string_view wireName = "PostGetCharge";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"accessToken", &Self::accessToken_, Signed},
            {"orderId", &Self::orderId, Signed},
            {"channel", &Self::channel, Signed},
        });
    }
};

class RYVELCORE_API RetGetCharge final
    : public Response<RetGetCharge, KxSeverMode::SERMODE_NORMAL> {
public:
    // `PayOrder::getPayCharge` passes this and `chargedata` through `Optional::toString`, because
    // `PayCharge` holds plain strings that cannot be absent.
    OptionalText chargestatus;
    OptionalText chargedata;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"chargestatus", &Self::chargestatus},
            {"chargedata", &Self::chargedata},
        });
    }
};

/// Asks for the state of an order.
class RYVELCORE_API PostCheckOrderStatus final
    : public Request<PostCheckOrderStatus, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText orderId;

    // Reached through `PayOrder::checkOrder`, which supplies the order's id and writes the answer
    // back into the same order.
    static constexpr std::string_view wireName = "PostCheckOrderStatus";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"accessToken", &Self::accessToken_, Signed},
            {"orderId", &Self::orderId, Signed},
        });
    }
};

class RYVELCORE_API RetCheckOrderStatus final
    : public Response<RetCheckOrderStatus, KxSeverMode::SERMODE_NORMAL> {
public:
    // Compared with `Err::ORDER_IS_FINISHED`, so its codes are those of `Err::ORDER_*`. The field
    // of the same name in the order list uses `PayOrderStatus` instead; a comparison with "3", its
    // `FINISHED`, would be wrong here.
    OptionalText orderstatus;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"orderstatus", &Self::orderstatus},
        });
    }
};

/// Asks for a page of the member's orders.
class RYVELCORE_API PostGetOrders final
    : public Request<PostGetOrders, KxSeverMode::SERMODE_NORMAL> {
public:
    // Takes a `PayOrderType`, and `orderstatus` a `PayOrderStatus`. Their codes overlap: "2" is
    // `OVER_TIME` in the first but `COMMIT` in the second. Both are plain text, so swapped values
    // still compile and ask for the wrong orders.
    OptionalText ordertype;
    OptionalText orderstatus;
    // The page is given as text too, so the sender must format `start` and `limit` from its
    // numbers.
    OptionalText start;
    OptionalText limit;

    static constexpr std::string_view wireName = "PostGetOrders";
    // Signed only, although the entries of the reply are encrypted. `postTradeRecords` flags its
    // paging fields as both, so a table copied from one request to the other would carry the wrong
    // flags.
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"accessToken", &Self::accessToken_, Signed},
            {"ordertype", &Self::ordertype, Signed},
            {"orderstatus", &Self::orderstatus, Signed},
            {"start", &Self::start, Signed},
            {"limit", &Self::limit, Signed},
        });
    }
};

class RYVELCORE_API RetGetOrders final
    : public Response<RetGetOrders, KxSeverMode::SERMODE_NORMAL> {
public:
    // An entry of the list, not a message: it has no wire name or server mode, but a table of its
    // own in which every field is encrypted.
    class PayOrderInfo final : public Element<PayOrderInfo> {
    public:
        // `PayOrder` fixes its id at construction, so this text is needed first; the others have
        // setters.
        OptionalText orderid;
        OptionalText subject;
        OptionalText body;
        OptionalText ordertype;
        OptionalText orderstatus;
        OptionalText orderno;
        OptionalText chargecount;
        // Text here but an `OptionalDate` in `PayOrder`, so it has to be parsed on the way, unlike
        // its neighbours, which stay text.
        OptionalText createtime;
        OptionalText ordermoney;

        static constexpr auto fields() {
            return std::to_array<Field>({
                {"orderid", &Self::orderid, Encrypted},
                {"subject", &Self::subject, Encrypted},
                {"body", &Self::body, Encrypted},
                {"ordertype", &Self::ordertype, Encrypted},
                {"orderstatus", &Self::orderstatus, Encrypted},
                {"orderno", &Self::orderno, Encrypted},
                {"chargecount", &Self::chargecount, Encrypted},
                {"createtime", &Self::createtime, Encrypted},
                {"ordermoney", &Self::ordermoney, Encrypted},
            });
        }
    };

    // Independent of `data_`: neither `addPayOrderInfo` nor `decodeList` changes it. Whoever
    // builds a reply by hand must set it, and the length of the list tells how many entries are
    // held.
    OptionalText datacount;

    // Covers the single texts only. The entries have no line here because `decodeList` reads them
    // with the table of `PayOrderInfo`.
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"datacount", &Self::datacount, Encrypted},
        });
    }

    void addPayOrderInfo(std::shared_ptr<PayOrderInfo> entry) { data_.push_back(std::move(entry)); }
    // Returns the list by value, so adding to the result does not extend the message;
    // `addPayOrderInfo` does.
    Entries<PayOrderInfo> getPayOrderInfo() const { return data_; }

private:
    // Private because it is reached through the base class as a virtual call. The assignment
    // replaces the list: if two entries were added by hand and three are then decoded, three
    // remain, not five.
    void decodeList(const Reader& reader, const SecureKeys& keys) override {
        data_ = decodeEntries<PayOrderInfo>(reader, keys);
    }

    Entries<PayOrderInfo> data_;
};

/// Asks for the stations around a point.
class RYVELCORE_API postNearStationStatus final
    : public Request<postNearStationStatus, KxSeverMode::SERMODE_NO_TOKEN> {
public:
    // Longitude comes before latitude, and both are plain text, so a swap goes unnoticed by the
    // compiler.
    OptionalText lon;
    OptionalText lat;
    OptionalText len;  ///< The range.

    static constexpr std::string_view wireName = "postNearStationStatus";
    // There is no `accessToken` entry, in line with the mode. The flags are combined with `|`, so
    // each field is both encrypted and signed.
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"lon", &Self::lon, Encrypted | Signed},
            {"lat", &Self::lat, Encrypted | Signed},
            {"len", &Self::len, Encrypted | Signed},
        });
    }
};

class RYVELCORE_API retNearStationStatus final
    : public Response<retNearStationStatus, KxSeverMode::SERMODE_NO_TOKEN> {
public:
    // Has the same ten fields as `RetStationStatus`, each declared separately. A change to how the
    // gateway describes a station has to be made in both classes.
    class StationInfoAndStatus final : public Element<StationInfoAndStatus> {
    public:
        OptionalText number;
        OptionalText name;
        OptionalText lon;
        OptionalText lat;
        OptionalText address;
        OptionalText status;
        // Like the counts below, still the gateway's text; any conversion to a date or number
        // happens outside the message.
        OptionalText updatetime;
        OptionalText totalcount;
        OptionalText rentcount;
        OptionalText restorecount;

        static constexpr auto fields() {
            return std::to_array<Field>({
                {"number", &Self::number, Encrypted},
                {"name", &Self::name, Encrypted},
                {"lon", &Self::lon, Encrypted},
                {"lat", &Self::lat, Encrypted},
                {"address", &Self::address, Encrypted},
                {"status", &Self::status, Encrypted},
                {"updatetime", &Self::updatetime, Encrypted},
                {"totalcount", &Self::totalcount, Encrypted},
                {"rentcount", &Self::rentcount, Encrypted},
                {"restorecount", &Self::restorecount, Encrypted},
            });
        }
    };

    OptionalText datacount;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"datacount", &Self::datacount, Encrypted},
        });
    }

    // Takes over the caller's pointer and appends without looking for duplicates, so a station
    // added twice is listed twice.
    void addStationInfoAndStatus(std::shared_ptr<StationInfoAndStatus> entry) {
        data_.push_back(std::move(entry));
    }
    Entries<StationInfoAndStatus> getStationInfoAndStatus() const { return data_; }

private:
    // As in `RetGetOrders`, decoding replaces earlier entries rather than adding to them.
    void decodeList(const Reader& reader, const SecureKeys& keys) override {
        data_ = decodeEntries<StationInfoAndStatus>(reader, keys);
    }

    Entries<StationInfoAndStatus> data_;
};

/// Asks for the status of one station.
class RYVELCORE_API PostStationStatus final
    : public Request<PostStationStatus, KxSeverMode::SERMODE_NO_TOKEN> {
public:
    // The station is called `stationId` here, `pointid` in `PostNetpointInfo` and `siteNum` in
    // `PostGWRequest`; each name must stay with its own message.
    OptionalText stationId;

    static constexpr std::string_view wireName = "PostStationStatus";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"stationId", &Self::stationId, Encrypted | Signed},
        });
    }
};

// Describes a single station, so its fields lie directly in the message, without `datacount`,
// entries or `decodeList`. That is why `FromReply::stationStatus` yields one station and
// `nearStations` a vector.
class RYVELCORE_API RetStationStatus final
    : public Response<RetStationStatus, KxSeverMode::SERMODE_NO_TOKEN> {
public:
    OptionalText number;
    OptionalText name;
    OptionalText lon;
    OptionalText lat;
    OptionalText address;
    OptionalText status;
    OptionalText updatetime;
    OptionalText totalcount;
    OptionalText rentcount;
    OptionalText restorecount;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"number", &Self::number, Encrypted},
            {"name", &Self::name, Encrypted},
            {"lon", &Self::lon, Encrypted},
            {"lat", &Self::lat, Encrypted},
            {"address", &Self::address, Encrypted},
            {"status", &Self::status, Encrypted},
            {"updatetime", &Self::updatetime, Encrypted},
            {"totalcount", &Self::totalcount, Encrypted},
            {"rentcount", &Self::rentcount, Encrypted},
            {"restorecount", &Self::restorecount, Encrypted},
        });
    }
};

/// Searches the stations by name.
class RYVELCORE_API postNetpointQuery final
    : public Request<postNetpointQuery, KxSeverMode::SERMODE_NO_TOKEN> {
public:
    // The search text, encrypted and signed like the other station queries. An empty text is not
    // singled out here.
    OptionalText name;

    static constexpr std::string_view wireName = "postNetpointQuery";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"name", &Self::name, Encrypted | Signed},
        });
    }
};

class RYVELCORE_API retNetpointQuery final
    : public Response<retNetpointQuery, KxSeverMode::SERMODE_NO_TOKEN> {
public:
    // Has only the first five fields of `StationInfoAndStatus`. A station found by name therefore
    // comes without status, update time or counts, and must get them from another reply.
    class NetpointBaseInfo final : public Element<NetpointBaseInfo> {
    public:
        OptionalText number;
        OptionalText name;
        OptionalText lon;
        OptionalText lat;
        OptionalText address;

        static constexpr auto fields() {
            return std::to_array<Field>({
                {"number", &Self::number, Encrypted},
                {"name", &Self::name, Encrypted},
                {"lon", &Self::lon, Encrypted},
                {"lat", &Self::lat, Encrypted},
                {"address", &Self::address, Encrypted},
            });
        }
    };

    OptionalText datacount;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"datacount", &Self::datacount, Encrypted},
        });
    }

    // Appends to the list only; `datacount` has to be set separately to agree with it.
    void addNetpointBaseInfo(std::shared_ptr<NetpointBaseInfo> entry) {
        data_.push_back(std::move(entry));
    }
    Entries<NetpointBaseInfo> getNetpointBaseInfo() const { return data_; }

private:
    // Passes the same reader and keys on to the entries, whose fields are encrypted like
    // `datacount`.
    void decodeList(const Reader& reader, const SecureKeys& keys) override {
        data_ = decodeEntries<NetpointBaseInfo>(reader, keys);
    }

    Entries<NetpointBaseInfo> data_;
};

/// Asks for the occupancy of a station's docks.
class RYVELCORE_API PostNetpointInfo final
    : public Request<PostNetpointInfo, KxSeverMode::SERMODE_NO_TOKEN> {
public:
    // Sent without an access token, as the mode says, but still signed and encrypted.
    OptionalText pointid;

    static constexpr std::string_view wireName = "PostNetpointInfo";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"pointid", &Self::pointid, Encrypted | Signed},
        });
    }
};

class RYVELCORE_API RetNetpointInfo final
    : public Response<RetNetpointInfo, KxSeverMode::SERMODE_NO_TOKEN> {
public:
    // A single text even for many docks, so there are no entries to decode. For example,
    // "0011,0120" splits at the comma into "001" with state "1" and "012" with state "0".
    OptionalText posinfos;  ///< For each dock three characters and its state, joined with commas.

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"posinfos", &Self::posinfos, Encrypted},
        });
    }
};

/// Asks for a page of the member's past rentals.
class RYVELCORE_API postTradeRecords final
    : public Request<postTradeRecords, KxSeverMode::SERMODE_NORMAL> {
public:
    // The period is sent as text, so dates must be formatted before they are stored here and in
    // `endtime`.
    OptionalText starttime;
    OptionalText endtime;
    OptionalText beginindex;
    // How many records to return, to be used with `beginindex`. It is not the `retcode` of the
    // base class, despite the similar name.
    OptionalText retcount;
    OptionalText featurecode;

    static constexpr std::string_view wireName = "postTradeRecords";
    // The token is signed only, while the search fields are also encrypted; a new search field
    // needs both flags to match them.
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"accessToken", &Self::accessToken_, Signed},
            {"starttime", &Self::starttime, Encrypted | Signed},
            {"endtime", &Self::endtime, Encrypted | Signed},
            {"beginindex", &Self::beginindex, Encrypted | Signed},
            {"retcount", &Self::retcount, Encrypted | Signed},
            {"featurecode", &Self::featurecode, Encrypted | Signed},
        });
    }
};

class RYVELCORE_API retTradeRecords final
    : public Response<retTradeRecords, KxSeverMode::SERMODE_NORMAL> {
public:
    // Its thirteen texts have counterparts in `UserRentalRecord`, where `renttime` and
    // `restoretime` are dates and the rest remain text.
    class TradeRecrod final : public Element<TradeRecrod> {
    public:
        OptionalText bikeid;
        OptionalText hirestatus;
        OptionalText renttime;
        OptionalText restoretime;
        OptionalText hirestationid;
        OptionalText hirestationnm;
        // The wire names mix their case: `hireparkNum` and `restoreparkNum` have a capital N, but
        // `hirestationnm` and `restorestationnm` do not.
        OptionalText hireparkNum;
        OptionalText restorestationid;
        OptionalText restorestationnm;
        OptionalText restoreparkNum;
        OptionalText money;
        OptionalText orderid;
        OptionalText orderstatus;

        static constexpr auto fields() {
            return std::to_array<Field>({
                {"bikeid", &Self::bikeid, Encrypted},
                {"hirestatus", &Self::hirestatus, Encrypted},
                {"renttime", &Self::renttime, Encrypted},
                {"restoretime", &Self::restoretime, Encrypted},
                {"hirestationid", &Self::hirestationid, Encrypted},
                {"hirestationnm", &Self::hirestationnm, Encrypted},
                {"hireparkNum", &Self::hireparkNum, Encrypted},
                {"restorestationid", &Self::restorestationid, Encrypted},
                {"restorestationnm", &Self::restorestationnm, Encrypted},
                {"restoreparkNum", &Self::restoreparkNum, Encrypted},
                {"money", &Self::money, Encrypted},
                {"orderid", &Self::orderid, Encrypted},
                {"orderstatus", &Self::orderstatus, Encrypted},
            });
        }
    };

    // Encrypted like the entries, and not adjusted when records are added or decoded.
    OptionalText datacount;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"datacount", &Self::datacount, Encrypted},
        });
    }

    void addTradeRecrod(std::shared_ptr<TradeRecrod> entry) { data_.push_back(std::move(entry)); }
    Entries<TradeRecrod> getTradeRecrod() const { return data_; }

private:
    // Starts the list afresh for each decoding, so pages read into the same message do not pile
    // up; a caller that wants several pages must gather them itself.
    void decodeList(const Reader& reader, const SecureKeys& keys) override {
        data_ = decodeEntries<TradeRecrod>(reader, keys);
    }

    Entries<TradeRecrod> data_;
};

/// Asks for charging at a dock. The library itself never sends it.
class RYVELCORE_API PostChargeRequest final
    : public Request<PostChargeRequest, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText terminalType;
    OptionalText requestType;
    OptionalText siteNum;
    OptionalText parkNum;
    // The field that sets this request apart from `PostGWRequest`, whose five entries it repeats.
    // It concerns charging at the dock, not the payment charge of `PostGetCharge`.
    OptionalText chargeDuration;

    static constexpr std::string_view wireName = "PostChargeRequest";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"accessToken", &Self::accessToken_, Signed},
            {"terminalType", &Self::terminalType, Signed},
            {"requestType", &Self::requestType, Signed},
            {"siteNum", &Self::siteNum, Signed},
            {"parkNum", &Self::parkNum, Signed},
            {"chargeDuration", &Self::chargeDuration, Signed},
        });
    }
};

// Has the same two fields as `RetGWRequest` but is a distinct type, and `FromReply` declares no
// conversion for it, so a caller must read the texts directly.
class RYVELCORE_API RetChargeRequest final
    : public Response<RetChargeRequest, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText bizstatus;
    OptionalText orderid;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"bizstatus", &Self::bizstatus},
            {"orderid", &Self::orderid},
        });
    }
};

}  // namespace Ryvelcore
