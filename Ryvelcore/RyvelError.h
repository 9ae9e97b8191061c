#pragma once

#include <Ryvelcore/Common.h>

#include <map>
#include <memory>

namespace Ryvelcore {

/// The result codes of both servers, with their messages. Codes are compared as text. Thread-safe.
struct RYVELCORE_API Err {
    using Record = std::shared_ptr<KxReturnInfo>;
    using Table = std::map<std::string, Record, std::less<>>;

    Err() = delete;

    static constexpr std::string_view OK = "0";
    static constexpr std::string_view REQUEST_ERR = "100";
    static constexpr std::string_view ILLEGAL_ACCESS = "101";
    static constexpr std::string_view SECURE_KEY_ERR = "102";
    static constexpr std::string_view USER_NOT_LOGIN = "103";
    static constexpr std::string_view PARAM_VER_ERR = "104";
    static constexpr std::string_view INVALID_TOKEN = "105";
    static constexpr std::string_view OBJ_NOT_EXIST = "106";
    static constexpr std::string_view SERVER_ERR = "107";
    static constexpr std::string_view TOO_FREQUENT = "108";  ///< Has no record of its own.
    static constexpr std::string_view OTHER_ERR = "109";

    // The states of an account.
    static constexpr std::string_view CARD_NEW = "1001";
    static constexpr std::string_view CARD_OPEN_PAYING = "1002";
    static constexpr std::string_view CARD_VALID = "1003";
    static constexpr std::string_view CARD_RENT = "1004";
    static constexpr std::string_view CARD_OVERTIME_PAYING = "1005";
    static constexpr std::string_view CARD_LOGOFF = "1006";
    static constexpr std::string_view CARD_LOST = "1007";
    static constexpr std::string_view CARD_LOCK = "1008";
    static constexpr std::string_view CARD_NOT_EXIST = "1009";

    // The states of an order, and its failure.
    static constexpr std::string_view ORDER_NOT_EXIST = "1010";
    static constexpr std::string_view ORDER_IS_NEW = "1011";
    static constexpr std::string_view ORDER_IS_COMMIT = "1012";
    static constexpr std::string_view ORDER_IS_FINISHED = "1013";
    static constexpr std::string_view ORDER_IS_CANCELED = "1014";
    static constexpr std::string_view ORDER_CRT_CHARGE_ERR = "1015";

    // Failures at a dock.
    static constexpr std::string_view OPER_NOBIKE = "2002";
    static constexpr std::string_view OPER_UNLOCK_ERR = "2003";
    static constexpr std::string_view OPER_OFFLINE = "2004";
    static constexpr std::string_view OPER_CITY_ERR = "2005";
    static constexpr std::string_view OPER_PARKNUM_ERR = "2006";
    static constexpr std::string_view OPER_SITENUM_ERR = "2007";
    static constexpr std::string_view OPER_PARK_ERR = "2008";
    static constexpr std::string_view OPER_OUT_TIME = "2009";

    /// One shared record for each code.
    static const Table& GobalReturnInfo();

    /// The table's shared record of the code; that of `OTHER_ERR` for a code that has none.
    static Record get(OptionalView code);
    /// The same record, with its detail set for everyone who holds it.
    static Record get(OptionalView code, OptionalText detial);

    /// A record of its own with the table's code and message. Promises are rejected with these, so
    /// that no failure ever shows the detail of another.
    static KxReturnInfo rejection(OptionalView code, OptionalText detail = std::nullopt);
};

}  // namespace Ryvelcore
