/*
 * Gives the reply tests one sample per gateway path: the XML as a server would send it, the class
 * it must become and the values its fields must then hold. The tests join this table with the
 * member replies, create a reply from each path and XML, and compare the fields through the
 * pointers to members listed here. The set of paths must equal that of the request samples, so an
 * entry added here needs a partner there.
 */
#pragma once

#include <Ryvelcore/messages/GatewayMessages.h>
#include <tests/Ryvelcore/messages/samples/Sample.h>

namespace Ryvelcore::Samples {

// The XML holds cipher texts for fields marked Encrypted and the expected value beside them in
// clear, so a changed value needs a new cipher text; gibPxH+7XlPXgKMcOwk6lg== stands for "1021"
// wherever it occurs. Each sample has code 0, the message "Done" and a sign of "wrong", which must
// not stop the reading. A sample with a list must have exactly one entry, as the tests insist on
// that; its own fields go in .fields, those of the entry in .entryFields. A sample without
// .fields, such as setbiz, checks just the common part.
inline const std::vector<ReplySample> gatewayReplies{
    {.path = "/tarvex/business/cityinfo",
     .type = typeid(RetCityinfo),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<openmoney>200</openmoney>"
            "<cityname>杭州</cityname>"
            "<carriername>City Bikes</carriername></r>",
     .fields = {{&RetCityinfo::openmoney, "200"},
                {&RetCityinfo::cityname, "杭州"},
                {&RetCityinfo::carriername, "City Bikes"}}},

    {.path = "/tarvex/business/bizinfo",
     .type = typeid(RetBizinfo),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<bizStatus>1003</bizStatus>"
            "<money>1.50</money>"
            "<rentTime>08:15</rentTime>"
            "<elapsedTime>25</elapsedTime>"
            "<lowcarbon>3.2</lowcarbon>"
            "<useTimes>14</useTimes>"
            "<sumDuration>340</sumDuration>"
            "<sumCost>21.00</sumCost></r>",
     .fields = {{&RetBizinfo::bizStatus, "1003"},
                {&RetBizinfo::money, "1.50"},
                {&RetBizinfo::rentTime, "08:15"},
                {&RetBizinfo::elapsedTime, "25"},
                {&RetBizinfo::lowcarbon, "3.2"},
                {&RetBizinfo::useTimes, "14"},
                {&RetBizinfo::sumDuration, "340"},
                {&RetBizinfo::sumCost, "21.00"}}},

    {.path = "/tarvex/business/setbiz",
     .type = typeid(RetSetBizStatus),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign></r>"},

    {.path = "/tarvex/bike/request",
     .type = typeid(RetGWRequest),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<bizstatus>1004</bizstatus>"
            "<orderid>5005</orderid></r>",
     .fields = {{&RetGWRequest::bizstatus, "1004"}, {&RetGWRequest::orderid, "5005"}}},

    {.path = "/tarvex/business/enabletrade",
     .type = typeid(retEnableTrade),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<bizstatus>1004</bizstatus>"
            "<orderid>5005</orderid>"
            "<orderno>N-6006</orderno></r>",
     .fields = {{&retEnableTrade::bizstatus, "1004"},
                {&retEnableTrade::orderid, "5005"},
                {&retEnableTrade::orderno, "N-6006"}}},

    {.path = "/tarvex/business/disabletrade",
     .type = typeid(retDisableTrade),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<bizstatus>1004</bizstatus></r>",
     .fields = {{&retDisableTrade::bizstatus, "1004"}}},

    {.path = "/tarvex/payment/getcharge",
     .type = typeid(RetGetCharge),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<chargestatus>created</chargestatus>"
            "<chargedata>voucher</chargedata></r>",
     .fields = {{&RetGetCharge::chargestatus, "created"}, {&RetGetCharge::chargedata, "voucher"}}},

    {.path = "/tarvex/payment/checkOrderStatus",
     .type = typeid(RetCheckOrderStatus),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<orderstatus>1013</orderstatus></r>",
     .fields = {{&RetCheckOrderStatus::orderstatus, "1013"}}},

    {.path = "/tarvex/payment/getorders",
     .type = typeid(RetGetOrders),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<datacount>EqTraX5StRb4FiQjWzL90g==</datacount>"
            "<data><item>"
            "<orderid>YxBUmzDJUrFUqMkLWcI5Ow==</orderid>"
            "<subject>MdbTrIrSi2SaoEX6JDYfYw==</subject>"
            "<body>ipNadZ5QIzuXq+vGJX8FNw==</body>"
            "<ordertype>bE4dI4D/zfuGCE85YwXz5g==</ordertype>"
            "<orderstatus>5Uf3zgfLhZBeaTMriTYhsQ==</orderstatus>"
            "<orderno>4yOCrL+OX1XddM/XQtdmqg==</orderno>"
            "<chargecount>wxDE+4qf8sFdqN4l1cjKbQ==</chargecount>"
            "<createtime>RajP2EBbUH5eB5FyBZ2fZw==</createtime>"
            "<ordermoney>IrcIWQuKj6E9zAaaE92vEg==</ordermoney>"
            "</item></data></r>",
     .fields = {{&RetGetOrders::datacount, "1", Encrypted}},
     .list = listOf(&RetGetOrders::getPayOrderInfo),
     .entryFields = {{&RetGetOrders::PayOrderInfo::orderid, "5005", Encrypted},
                     {&RetGetOrders::PayOrderInfo::subject, "Deposit", Encrypted},
                     {&RetGetOrders::PayOrderInfo::body, "For one year", Encrypted},
                     {&RetGetOrders::PayOrderInfo::ordertype, "2", Encrypted},
                     {&RetGetOrders::PayOrderInfo::orderstatus, "1013", Encrypted},
                     {&RetGetOrders::PayOrderInfo::orderno, "N-6006", Encrypted},
                     {&RetGetOrders::PayOrderInfo::chargecount, "3", Encrypted},
                     {&RetGetOrders::PayOrderInfo::createtime, "2024-03-05", Encrypted},
                     {&RetGetOrders::PayOrderInfo::ordermoney, "200", Encrypted}}},

    {.path = "/tarvex/netpoints/nearstationstatus",
     .type = typeid(retNearStationStatus),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<datacount>EqTraX5StRb4FiQjWzL90g==</datacount>"
            "<data><item>"
            "<number>gibPxH+7XlPXgKMcOwk6lg==</number>"
            "<name>b2E0T7ULLUtKl+V9H92A0Q==</name>"
            "<lon>zfGXZas4RYwbesmEZSI7vA==</lon>"
            "<lat>H+m/HiVYGTSeUWbX3U28lQ==</lat>"
            "<address>WGanIvQwbZ0XftiMQ0QvtQ==</address>"
            "<status>vRhvxPQWBLCXhav15NGUlQ==</status>"
            "<updatetime>RTil5J4cAhEeIbrE+7A0uw==</updatetime>"
            "<totalcount>ZlBSc4kEfBaCDdcnEEP7Sw==</totalcount>"
            "<rentcount>i1/oB6JgBq+deiUqB0wG1g==</rentcount>"
            "<restorecount>dfOO51/daRAm+1O0Rr6Y8Q==</restorecount>"
            "</item></data></r>",
     .fields = {{&retNearStationStatus::datacount, "1", Encrypted}},
     .list = listOf(&retNearStationStatus::getStationInfoAndStatus),
     .entryFields = {{&retNearStationStatus::StationInfoAndStatus::number, "1021", Encrypted},
                     {&retNearStationStatus::StationInfoAndStatus::name, "西湖", Encrypted},
                     {&retNearStationStatus::StationInfoAndStatus::lon, "120.15", Encrypted},
                     {&retNearStationStatus::StationInfoAndStatus::lat, "30.28", Encrypted},
                     {&retNearStationStatus::StationInfoAndStatus::address, "1 Lake Road",
                      Encrypted},
                     {&retNearStationStatus::StationInfoAndStatus::status, "online", Encrypted},
                     {&retNearStationStatus::StationInfoAndStatus::updatetime, "09:30", Encrypted},
                     {&retNearStationStatus::StationInfoAndStatus::totalcount, "20", Encrypted},
                     {&retNearStationStatus::StationInfoAndStatus::rentcount, "12", Encrypted},
                     {&retNearStationStatus::StationInfoAndStatus::restorecount, "8", Encrypted}}},

    {.path = "/tarvex/netpoints/status",
     .type = typeid(RetStationStatus),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<number>gibPxH+7XlPXgKMcOwk6lg==</number>"
            "<name>b2E0T7ULLUtKl+V9H92A0Q==</name>"
            "<lon>zfGXZas4RYwbesmEZSI7vA==</lon>"
            "<lat>H+m/HiVYGTSeUWbX3U28lQ==</lat>"
            "<address>WGanIvQwbZ0XftiMQ0QvtQ==</address>"
            "<status>vRhvxPQWBLCXhav15NGUlQ==</status>"
            "<updatetime>RTil5J4cAhEeIbrE+7A0uw==</updatetime>"
            "<totalcount>ZlBSc4kEfBaCDdcnEEP7Sw==</totalcount>"
            "<rentcount>i1/oB6JgBq+deiUqB0wG1g==</rentcount>"
            "<restorecount>dfOO51/daRAm+1O0Rr6Y8Q==</restorecount></r>",
     .fields = {{&RetStationStatus::number, "1021", Encrypted},
                {&RetStationStatus::name, "西湖", Encrypted},
                {&RetStationStatus::lon, "120.15", Encrypted},
                {&RetStationStatus::lat, "30.28", Encrypted},
                {&RetStationStatus::address, "1 Lake Road", Encrypted},
                {&RetStationStatus::status, "online", Encrypted},
                {&RetStationStatus::updatetime, "09:30", Encrypted},
                {&RetStationStatus::totalcount, "20", Encrypted},
                {&RetStationStatus::rentcount, "12", Encrypted},
                {&RetStationStatus::restorecount, "8", Encrypted}}},

    {.path = "/tarvex/netpoints/query",
     .type = typeid(retNetpointQuery),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<datacount>EqTraX5StRb4FiQjWzL90g==</datacount>"
            "<data><item>"
            "<number>gibPxH+7XlPXgKMcOwk6lg==</number>"
            "<name>b2E0T7ULLUtKl+V9H92A0Q==</name>"
            "<lon>zfGXZas4RYwbesmEZSI7vA==</lon>"
            "<lat>H+m/HiVYGTSeUWbX3U28lQ==</lat>"
            "<address>WGanIvQwbZ0XftiMQ0QvtQ==</address>"
            "</item></data></r>",
     .fields = {{&retNetpointQuery::datacount, "1", Encrypted}},
     .list = listOf(&retNetpointQuery::getNetpointBaseInfo),
     .entryFields = {{&retNetpointQuery::NetpointBaseInfo::number, "1021", Encrypted},
                     {&retNetpointQuery::NetpointBaseInfo::name, "西湖", Encrypted},
                     {&retNetpointQuery::NetpointBaseInfo::lon, "120.15", Encrypted},
                     {&retNetpointQuery::NetpointBaseInfo::lat, "30.28", Encrypted},
                     {&retNetpointQuery::NetpointBaseInfo::address, "1 Lake Road", Encrypted}}},

    {.path = "/tarvex/netpoints/posinfo",
     .type = typeid(RetNetpointInfo),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<posinfos>uWt+4AqVq4U8wqv4noK4Xg==</posinfos></r>",
     .fields = {{&RetNetpointInfo::posinfos, "0011,0020", Encrypted}}},

    {.path = "/tarvex/business/records",
     .type = typeid(retTradeRecords),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<datacount>EqTraX5StRb4FiQjWzL90g==</datacount>"
            "<data><item>"
            "<bikeid>tkifx2MElmvZg3/dRijqQQ==</bikeid>"
            "<hirestatus>fAyCvk4V/hN0UCIdhYGI1g==</hirestatus>"
            "<renttime>4vrnk6ECt2SDgRzQ2kpkJQ==</renttime>"
            "<restoretime>YlfM0LkDLEKoHGM34tp9vQ==</restoretime>"
            "<hirestationid>gibPxH+7XlPXgKMcOwk6lg==</hirestationid>"
            "<hirestationnm>WI1XoWmfIjaVH15ajPpOJg==</hirestationnm>"
            "<hireparkNum>dfOO51/daRAm+1O0Rr6Y8Q==</hireparkNum>"
            "<restorestationid>BZBzfOQ7SD4L/m0tcgoNSA==</restorestationid>"
            "<restorestationnm>kTtpRQshCqBuuv95RMWUOQ==</restorestationnm>"
            "<restoreparkNum>HGNKOg0Iig3PVJR5vdS7KQ==</restoreparkNum>"
            "<money>aOZD9qYBvnpCgg2l5QTbKQ==</money>"
            "<orderid>YxBUmzDJUrFUqMkLWcI5Ow==</orderid>"
            "<orderstatus>5Uf3zgfLhZBeaTMriTYhsQ==</orderstatus>"
            "</item></data></r>",
     .fields = {{&retTradeRecords::datacount, "1", Encrypted}},
     .list = listOf(&retTradeRecords::getTradeRecrod),
     .entryFields = {{&retTradeRecords::TradeRecrod::bikeid, "B-17", Encrypted},
                     {&retTradeRecords::TradeRecrod::hirestatus, "returned", Encrypted},
                     {&retTradeRecords::TradeRecrod::renttime, "08:15", Encrypted},
                     {&retTradeRecords::TradeRecrod::restoretime, "08:40", Encrypted},
                     {&retTradeRecords::TradeRecrod::hirestationid, "1021", Encrypted},
                     {&retTradeRecords::TradeRecrod::hirestationnm, "Lake", Encrypted},
                     {&retTradeRecords::TradeRecrod::hireparkNum, "8", Encrypted},
                     {&retTradeRecords::TradeRecrod::restorestationid, "1034", Encrypted},
                     {&retTradeRecords::TradeRecrod::restorestationnm, "Museum", Encrypted},
                     {&retTradeRecords::TradeRecrod::restoreparkNum, "5", Encrypted},
                     {&retTradeRecords::TradeRecrod::money, "1.50", Encrypted},
                     {&retTradeRecords::TradeRecrod::orderid, "5005", Encrypted},
                     {&retTradeRecords::TradeRecrod::orderstatus, "1013", Encrypted}}},

    {.path = "/tarvex/charge/request",
     .type = typeid(RetChargeRequest),
     .xml = "<r><retcode>0</retcode><retmsg>Done</retmsg><sign>wrong</sign>"
            "<bizstatus>1004</bizstatus>"
            "<orderid>5005</orderid></r>",
     .fields = {{&RetChargeRequest::bizstatus, "1004"}, {&RetChargeRequest::orderid, "5005"}}},
};

}  // namespace Ryvelcore::Samples
