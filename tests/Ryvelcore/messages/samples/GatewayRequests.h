/*
 * Gives the request tests one sample per gateway path: the class and server mode the path must
 * lead to, the values to fill in, and the exact XML that must come out. The tests set the fields
 * through the pointers to members, add a client id and, where the mode asks for it, the token
 * token-77, then encode with the sample keys. The modes serve a second check, in which the reply
 * for the same path must have the same mode.
 */
#pragma once

#include <Ryvelcore/messages/GatewayMessages.h>
#include <tests/Ryvelcore/messages/samples/Sample.h>

namespace Ryvelcore::Samples {

// Values in .fields are in clear, while .xml shows them as sent: "120.15" in nearstationstatus
// becomes a cipher text, "1003" in setbiz stays as it is. Elements must be in the order written,
// with the sign last. The sign covers the contents but not the root name: bizinfo, enabletrade and
// disabletrade send only the token and share one sign. Changing a value therefore means changing
// its sign too. Of the samples without a token, cityinfo still writes an empty accessToken,
// whereas the netpoints ones have no such element.
inline const std::vector<RequestSample> gatewayRequests{
    {.path = "/tarvex/business/cityinfo",
     .type = typeid(PostCityinfo),
     .mode = KxSeverMode::SERMODE_NO_TOKEN,
     .xml = "<PostCityinfo>"
            "<accessToken><![CDATA[]]></accessToken>"
            "<sign><![CDATA[690ee98e66b367e301e9e0c48a59e75f]]></sign>"
            "</PostCityinfo>"},

    {.path = "/tarvex/business/bizinfo",
     .type = typeid(PostBizinfo),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .xml = "<PostBizinfo>"
            "<accessToken><![CDATA[token-77]]></accessToken>"
            "<sign><![CDATA[242c6b14956ce0f51721b6e59eacbde3]]></sign>"
            "</PostBizinfo>"},

    {.path = "/tarvex/business/setbiz",
     .type = typeid(PostSetBizStatus),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&PostSetBizStatus::bizStatus, "1003"}},
     .xml = "<PostSetBizStatus>"
            "<accessToken><![CDATA[token-77]]></accessToken>"
            "<bizStatus><![CDATA[1003]]></bizStatus>"
            "<sign><![CDATA[d0aa348089a0697f794225d09d7f6242]]></sign>"
            "</PostSetBizStatus>"},

    {.path = "/tarvex/bike/request",
     .type = typeid(PostGWRequest),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&PostGWRequest::terminalType, "03"},
                {&PostGWRequest::requestType, "0"},
                {&PostGWRequest::siteNum, "1021"},
                {&PostGWRequest::parkNum, "8"}},
     .xml = "<PostGWRequest>"
            "<accessToken><![CDATA[token-77]]></accessToken>"
            "<terminalType><![CDATA[03]]></terminalType>"
            "<requestType><![CDATA[0]]></requestType>"
            "<siteNum><![CDATA[1021]]></siteNum>"
            "<parkNum><![CDATA[8]]></parkNum>"
            "<sign><![CDATA[a802589e4b059d9e8cc4cb1e08754f27]]></sign>"
            "</PostGWRequest>"},

    {.path = "/tarvex/business/enabletrade",
     .type = typeid(postEnableTrade),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .xml = "<postEnableTrade>"
            "<accessToken><![CDATA[token-77]]></accessToken>"
            "<sign><![CDATA[242c6b14956ce0f51721b6e59eacbde3]]></sign>"
            "</postEnableTrade>"},

    {.path = "/tarvex/business/disabletrade",
     .type = typeid(postDisableTrade),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .xml = "<postDisableTrade>"
            "<accessToken><![CDATA[token-77]]></accessToken>"
            "<sign><![CDATA[242c6b14956ce0f51721b6e59eacbde3]]></sign>"
            "</postDisableTrade>"},

    {.path = "/tarvex/payment/getcharge",
     .type = typeid(PostGetCharge),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&PostGetCharge::orderId, "5005"}, {&PostGetCharge::channel, "wx"}},
     .xml = "<PostGetCharge>"
            "<accessToken><![CDATA[token-77]]></accessToken>"
            "<orderId><![CDATA[5005]]></orderId>"
            "<channel><![CDATA[wx]]></channel>"
            "<sign><![CDATA[de4ffc8e3f74afa5cbd637073096f0c8]]></sign>"
            "</PostGetCharge>"},

    {.path = "/tarvex/payment/checkOrderStatus",
     .type = typeid(PostCheckOrderStatus),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&PostCheckOrderStatus::orderId, "5005"}},
     .xml = "<PostCheckOrderStatus>"
            "<accessToken><![CDATA[token-77]]></accessToken>"
            "<orderId><![CDATA[5005]]></orderId>"
            "<sign><![CDATA[f68e319af05fbde7774a3f2a1229a383]]></sign>"
            "</PostCheckOrderStatus>"},

    {.path = "/tarvex/payment/getorders",
     .type = typeid(PostGetOrders),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&PostGetOrders::ordertype, "2"},
                {&PostGetOrders::orderstatus, "1013"},
                {&PostGetOrders::start, "20"},
                {&PostGetOrders::limit, "10"}},
     .xml = "<PostGetOrders>"
            "<accessToken><![CDATA[token-77]]></accessToken>"
            "<ordertype><![CDATA[2]]></ordertype>"
            "<orderstatus><![CDATA[1013]]></orderstatus>"
            "<start><![CDATA[20]]></start>"
            "<limit><![CDATA[10]]></limit>"
            "<sign><![CDATA[3c75c2727bcad15e6618fd4c2a8f975d]]></sign>"
            "</PostGetOrders>"},

    {.path = "/tarvex/netpoints/nearstationstatus",
     .type = typeid(postNearStationStatus),
     .mode = KxSeverMode::SERMODE_NO_TOKEN,
     .fields = {{&postNearStationStatus::lon, "120.15"},
                {&postNearStationStatus::lat, "30.28"},
                {&postNearStationStatus::len, "500"}},
     .xml = "<postNearStationStatus>"
            "<lon><![CDATA[zfGXZas4RYwbesmEZSI7vA==]]></lon>"
            "<lat><![CDATA[H+m/HiVYGTSeUWbX3U28lQ==]]></lat>"
            "<len><![CDATA[Da3DIuhzRmE997t2YSqvbg==]]></len>"
            "<sign><![CDATA[2d0532e0c12392aa3cd310a83bfa4006]]></sign>"
            "</postNearStationStatus>"},

    {.path = "/tarvex/netpoints/status",
     .type = typeid(PostStationStatus),
     .mode = KxSeverMode::SERMODE_NO_TOKEN,
     .fields = {{&PostStationStatus::stationId, "1021"}},
     .xml = "<PostStationStatus>"
            "<stationId><![CDATA[gibPxH+7XlPXgKMcOwk6lg==]]></stationId>"
            "<sign><![CDATA[6af44190cf9a11e06880451d269885f8]]></sign>"
            "</PostStationStatus>"},

    {.path = "/tarvex/netpoints/query",
     .type = typeid(postNetpointQuery),
     .mode = KxSeverMode::SERMODE_NO_TOKEN,
     .fields = {{&postNetpointQuery::name, "西湖"}},
     .xml = "<postNetpointQuery>"
            "<name><![CDATA[b2E0T7ULLUtKl+V9H92A0Q==]]></name>"
            "<sign><![CDATA[8513b3f2cdf471899521a1a4bb8a8f5e]]></sign>"
            "</postNetpointQuery>"},

    {.path = "/tarvex/netpoints/posinfo",
     .type = typeid(PostNetpointInfo),
     .mode = KxSeverMode::SERMODE_NO_TOKEN,
     .fields = {{&PostNetpointInfo::pointid, "1021"}},
     .xml = "<PostNetpointInfo>"
            "<pointid><![CDATA[gibPxH+7XlPXgKMcOwk6lg==]]></pointid>"
            "<sign><![CDATA[4ce6eab33667c518588d683a6a8891d4]]></sign>"
            "</PostNetpointInfo>"},

    {.path = "/tarvex/business/records",
     .type = typeid(postTradeRecords),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&postTradeRecords::starttime, "20240301000000"},
                {&postTradeRecords::endtime, "20240331235959"},
                {&postTradeRecords::beginindex, "0"},
                {&postTradeRecords::retcount, "10"},
                {&postTradeRecords::featurecode, "F1"}},
     .xml = "<postTradeRecords>"
            "<accessToken><![CDATA[token-77]]></accessToken>"
            "<starttime><![CDATA[kD70yZOyx5gb6f1UsOxIxA==]]></starttime>"
            "<endtime><![CDATA[/hUYpyt4UuN/vpbglZ4dew==]]></endtime>"
            "<beginindex><![CDATA[6l8SYCwGBNMCH3h//8kvSQ==]]></beginindex>"
            "<retcount><![CDATA[QxIJJRDWkzXpj+j3i00JHA==]]></retcount>"
            "<featurecode><![CDATA[UaTD0lNgdtFuBeV3SlUPnw==]]></featurecode>"
            "<sign><![CDATA[ef0408a2fbc8588f6d0804b93fb00204]]></sign>"
            "</postTradeRecords>"},

    {.path = "/tarvex/charge/request",
     .type = typeid(PostChargeRequest),
     .mode = KxSeverMode::SERMODE_NORMAL,
     .fields = {{&PostChargeRequest::terminalType, "03"},
                {&PostChargeRequest::requestType, "0"},
                {&PostChargeRequest::siteNum, "1021"},
                {&PostChargeRequest::parkNum, "8"},
                {&PostChargeRequest::chargeDuration, "30"}},
     .xml = "<PostChargeRequest>"
            "<accessToken><![CDATA[token-77]]></accessToken>"
            "<terminalType><![CDATA[03]]></terminalType>"
            "<requestType><![CDATA[0]]></requestType>"
            "<siteNum><![CDATA[1021]]></siteNum>"
            "<parkNum><![CDATA[8]]></parkNum>"
            "<chargeDuration><![CDATA[30]]></chargeDuration>"
            "<sign><![CDATA[6c025a9ebd78c5ecb53392c0d5b89039]]></sign>"
            "</PostChargeRequest>"},
};

}  // namespace Ryvelcore::Samples
