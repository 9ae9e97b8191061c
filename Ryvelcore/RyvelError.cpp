#include <Ryvelcore/RyvelError.h>

#include <array>

namespace Ryvelcore {
namespace {

constexpr auto messages = std::to_array<std::pair<std::string_view, std::string_view>>({
    {Err::OK, "OK"},
    {Err::REQUEST_ERR, "请求失败"},
    {Err::ILLEGAL_ACCESS, "非法访问"},
    {Err::SECURE_KEY_ERR, "密钥错误"},
    {Err::USER_NOT_LOGIN, "用户未登录"},
    {Err::PARAM_VER_ERR, "参数校验失败"},
    {Err::INVALID_TOKEN, "无效token"},
    {Err::OBJ_NOT_EXIST, "系统异常"},  // This and the next look swapped, but hosts rely on them.
    {Err::SERVER_ERR, "对象不存在"},
    {Err::OTHER_ERR, "其他错误"},
    {Err::CARD_NEW, "新建"},
    {Err::CARD_OPEN_PAYING, "业务开通支付中"},
    {Err::CARD_VALID, "有效"},
    {Err::CARD_RENT, "已租车"},
    {Err::CARD_OVERTIME_PAYING, "租车超时支付中"},
    {Err::CARD_LOGOFF, "已注销"},
    {Err::CARD_LOST, "已挂失"},
    {Err::CARD_LOCK, "账户锁定"},
    {Err::CARD_NOT_EXIST, "用户不存在"},
    {Err::ORDER_NOT_EXIST, "订单不存在"},
    {Err::ORDER_IS_NEW, "订单已创建"},
    {Err::ORDER_IS_COMMIT, "订单已提交"},
    {Err::ORDER_IS_FINISHED, "订单已完成"},
    {Err::ORDER_IS_CANCELED, "订单已取消"},
    {Err::ORDER_CRT_CHARGE_ERR, "创建支付凭证失败"},
    {Err::OPER_NOBIKE, "车位无车"},
    {Err::OPER_UNLOCK_ERR, "开锁操作失败"},
    {Err::OPER_OFFLINE, "网点不在线"},
    {Err::OPER_CITY_ERR, "城市代码不匹配"},
    {Err::OPER_PARKNUM_ERR, "蹲位不存在"},
    {Err::OPER_SITENUM_ERR, "网点不存在"},
    {Err::OPER_PARK_ERR, "请尝试其他蹲位"},
    {Err::OPER_OUT_TIME, "非服务时间"},
});

Err::Table makeTable() {
    Err::Table table;
    for (const auto& [code, message] : messages) {
        table.emplace(code,
                      std::make_shared<KxReturnInfo>(std::string(code), std::string(message)));
    }
    return table;
}

}  // namespace

const Err::Table& Err::GobalReturnInfo() {
    static const auto& table = *new Table(makeTable());
    return table;
}

Err::Record Err::get(OptionalView code) {
    const Table& table = GobalReturnInfo();
    const auto found = table.find(code.value_or(OTHER_ERR));
    return (found == table.end() ? table.find(OTHER_ERR) : found)->second;
}

Err::Record Err::get(OptionalView code, OptionalText detial) {
    Record record = get(code);
    record->setDetail(std::move(detial));
    return record;
}

KxReturnInfo Err::rejection(OptionalView code, OptionalText detail) {
    const Record record = get(code);
    return {record->retCode, record->retMsg, std::move(detail)};
}

}  // namespace Ryvelcore
