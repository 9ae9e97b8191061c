/*
 * Checks the table of return codes against a second copy written out here, then how lookups treat
 * unknown codes and details. The records are shared by the whole process, so a detail set in one
 * test is still there in the next. The last test leaves one on 109 while the first expects none,
 * so the first has to run before it.
 */
#include <Ryvelcore/RyvelError.h>

#include <gtest/gtest.h>

namespace Ryvelcore {
namespace {

// There is no row for 108 or 2001; the test of unknown codes relies on both gaps. A code added to
// the library needs a row here, or the comparison of sizes fails.
constexpr struct {
    std::string_view constant;
    std::string_view code;
    std::string_view message;
} records[] = {
    {Err::OK, "0", "OK"},
    {Err::REQUEST_ERR, "100", "请求失败"},
    {Err::ILLEGAL_ACCESS, "101", "非法访问"},
    {Err::SECURE_KEY_ERR, "102", "密钥错误"},
    {Err::USER_NOT_LOGIN, "103", "用户未登录"},
    {Err::PARAM_VER_ERR, "104", "参数校验失败"},
    {Err::INVALID_TOKEN, "105", "无效token"},
    {Err::OBJ_NOT_EXIST, "106", "系统异常"},
    {Err::SERVER_ERR, "107", "对象不存在"},
    {Err::OTHER_ERR, "109", "其他错误"},
    {Err::CARD_NEW, "1001", "新建"},
    {Err::CARD_OPEN_PAYING, "1002", "业务开通支付中"},
    {Err::CARD_VALID, "1003", "有效"},
    {Err::CARD_RENT, "1004", "已租车"},
    {Err::CARD_OVERTIME_PAYING, "1005", "租车超时支付中"},
    {Err::CARD_LOGOFF, "1006", "已注销"},
    {Err::CARD_LOST, "1007", "已挂失"},
    {Err::CARD_LOCK, "1008", "账户锁定"},
    {Err::CARD_NOT_EXIST, "1009", "用户不存在"},
    {Err::ORDER_NOT_EXIST, "1010", "订单不存在"},
    {Err::ORDER_IS_NEW, "1011", "订单已创建"},
    {Err::ORDER_IS_COMMIT, "1012", "订单已提交"},
    {Err::ORDER_IS_FINISHED, "1013", "订单已完成"},
    {Err::ORDER_IS_CANCELED, "1014", "订单已取消"},
    {Err::ORDER_CRT_CHARGE_ERR, "1015", "创建支付凭证失败"},
    {Err::OPER_NOBIKE, "2002", "车位无车"},
    {Err::OPER_UNLOCK_ERR, "2003", "开锁操作失败"},
    {Err::OPER_OFFLINE, "2004", "网点不在线"},
    {Err::OPER_CITY_ERR, "2005", "城市代码不匹配"},
    {Err::OPER_PARKNUM_ERR, "2006", "蹲位不存在"},
    {Err::OPER_SITENUM_ERR, "2007", "网点不存在"},
    {Err::OPER_PARK_ERR, "2008", "请尝试其他蹲位"},
    {Err::OPER_OUT_TIME, "2009", "非服务时间"},
};

TEST(Err, EveryCodeHasItsConstantAndItsMessage) {
    // The loop shows that each row is in the library; equal sizes show that the library has no
    // record beyond these.
    EXPECT_EQ(Err::GobalReturnInfo().size(), std::size(records));
    for (const auto& [constant, code, message] : records) {
        EXPECT_EQ(constant, code);
        EXPECT_EQ(Err::get(code)->retCode, code);
        EXPECT_EQ(Err::get(code)->retMsg, message);
        EXPECT_EQ(Err::get(code)->detail(), std::nullopt);
    }
}

TEST(Err, ACodeWithoutARecordYieldsThatOf109) {
    EXPECT_EQ(Err::TOO_FREQUENT, "108");
    // Besides an absent, an empty and two unassigned codes, "0100" and " 100" show that codes are
    // matched as text. Read as numbers, both would find the record of 100.
    for (const OptionalView code : {OptionalView(), {""}, {"108"}, {"2001"}, {"0100"}, {" 100"}}) {
        EXPECT_EQ(Err::get(code), Err::GobalReturnInfo().at("109")) << code.value_or("absent");
    }
}

TEST(Err, ADetailStaysOnTheSharedRecordUntilTheNextReplacesIt) {
    const Err::Record record = Err::get("103", "Please log in");
    // A lookup without a second argument leaves the detail alone, so the text set above is still
    // there.
    EXPECT_EQ(Err::get("103"), record);
    EXPECT_EQ(record->detail(), "Please log in");

    // Passing nullopt outright is different from leaving the argument out: it clears the detail,
    // which shows through the record fetched earlier.
    Err::get("103", std::nullopt);
    EXPECT_EQ(record->detail(), std::nullopt);
}

TEST(Err, ARejectionNeitherShowsNorChangesTheSharedDetail) {
    // Gives the shared record a detail of its own, so that a mix-up in either direction would
    // show.
    Err::get("109", "shared");

    // An unknown code falls back to 109, the very record that now holds "shared".
    const KxReturnInfo rejection = Err::rejection("unknown", "own");

    EXPECT_EQ(rejection.retCode, "109");
    EXPECT_EQ(rejection.retMsg, "其他错误");
    EXPECT_EQ(rejection.detail(), "own");
    // Without a detail of its own, a rejection has none, rather than taking over the shared one.
    EXPECT_EQ(Err::rejection("109").detail(), std::nullopt);
    EXPECT_EQ(Err::get("109")->detail(), "shared");
}

}  // namespace
}  // namespace Ryvelcore
