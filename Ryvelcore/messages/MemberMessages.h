#pragma once

// The messages of the member and management server: each request, then its reply.
// Names are those on the wire, letter for letter; Routes.cpp has the paths.

#include <Ryvelcore/messages/Scheme.h>

namespace Ryvelcore {

/// The key exchange, which opens a session.
class RYVELCORE_API postClientKey final
    : public Request<postClientKey, KxSeverMode::SERMODE_NO_SESSION> {
public:
    OptionalText pubkey;

    static constexpr std::string_view wireName = "postClientKey";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"pubkey", &Self::pubkey, Signed},
        });
    }
};

class RYVELCORE_API retClientKey final
    : public Response<retClientKey, KxSeverMode::SERMODE_NO_SESSION> {
public:
    OptionalText key;  ///< The session's AES key, sent encrypted for the device's RSA key.

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_},
        });
    }

    void decode(const Reader& visitableSource, const SecureKeys& secureKeys) override {
        Response::decode(visitableSource, secureKeys);
        if (const auto* rsa = findKey(secureKeys, "RSA")) {
            key = rsa->decrypt(visitableSource.getValue("key"));
        }
    }
};

/// Asks for the member's access token at one city's gateway.
class RYVELCORE_API postCityToken final
    : public Request<postCityToken, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText cityid;

    static constexpr std::string_view wireName = "postCityToken";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
            {"cityid", &Self::cityid, Signed},
        });
    }
};

class RYVELCORE_API retCityToken final
    : public Response<retCityToken, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText cityid;
    OptionalText accesstoken;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"cityid", &Self::cityid, Encrypted},
            {"accesstoken", &Self::accesstoken, Encrypted},
        });
    }
};

/// Asks for the verification code of a registration.
class RYVELCORE_API postGetRegistVcode final
    : public Request<postGetRegistVcode, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    OptionalText appid;
    OptionalText phone;

    static constexpr std::string_view wireName = "postGetRegistVcode";
    static constexpr auto fields() {
        return std::to_array<Field>({
            // Here "appid" goes ahead of "clientid".
            {"appid", &Self::appid},
            {"clientid", &Self::clientid_, Signed},
            {"phone", &Self::phone, Encrypted | Signed},
        });
    }
};

class RYVELCORE_API retGetRegistVcode final
    : public Response<retGetRegistVcode, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    OptionalText checkcode;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"checkcode", &Self::checkcode, Encrypted},
        });
    }
};

/// Asks for the verification code of a password reset.
class RYVELCORE_API postGetResetPwdVcode final
    : public Request<postGetResetPwdVcode, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    OptionalText appid;
    OptionalText phone;

    static constexpr std::string_view wireName = "postGetResetPwdVcode";
    static constexpr auto fields() {
        return std::to_array<Field>({
            // Here "appid" goes ahead of "clientid".
            {"appid", &Self::appid},
            {"clientid", &Self::clientid_, Signed},
            {"phone", &Self::phone, Encrypted | Signed},
        });
    }
};

class RYVELCORE_API retGetResetPwdVcode final
    : public Response<retGetResetPwdVcode, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    OptionalText checkcode;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"checkcode", &Self::checkcode, Encrypted},
        });
    }
};

/// Registers a member, without logging in.
class RYVELCORE_API postUserReg final : public Request<postUserReg, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    OptionalText phone;
    OptionalText password;  ///< The MD5 of the password, never the password itself.
    OptionalText checkcode;

    static constexpr std::string_view wireName = "postUserReg";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
            {"phone", &Self::phone, Encrypted | Signed},
            {"password", &Self::password, Encrypted | Signed},
            {"checkcode", &Self::checkcode, Encrypted},
        });
    }
};

class RYVELCORE_API retUserReg final : public Response<retUserReg, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    OptionalText userid;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"userid", &Self::userid},
        });
    }
};

/// Logs a member in on the session.
class RYVELCORE_API postClientLogin final
    : public Request<postClientLogin, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    OptionalText loginname;
    OptionalText password;  ///< The MD5 of the password, never the password itself.

    static constexpr std::string_view wireName = "postClientLogin";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
            {"loginname", &Self::loginname, Encrypted | Signed},
            {"password", &Self::password, Encrypted | Signed},
        });
    }
};

class RYVELCORE_API retClientLogin final
    : public Response<retClientLogin, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    OptionalText userid;
    OptionalText phoneno;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"userid", &Self::userid},
            {"phoneno", &Self::phoneno},
        });
    }
};

/// Changes the password.
class RYVELCORE_API postUpdatePwd final
    : public Request<postUpdatePwd, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText password;     ///< The MD5 of the old password.
    OptionalText newpassword;  ///< The MD5 of the new password.

    static constexpr std::string_view wireName = "postUpdatePwd";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
            {"password", &Self::password, Encrypted | Signed},
            {"newpassword", &Self::newpassword, Encrypted | Signed},
        });
    }
};

class RYVELCORE_API retUpdatePwd final
    : public Response<retUpdatePwd, KxSeverMode::SERMODE_NORMAL> {};

/// Replaces a forgotten password.
class RYVELCORE_API postResetPwd final
    : public Request<postResetPwd, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    OptionalText phone;
    OptionalText newpassword;  ///< The MD5 of the password, never the password itself.
    OptionalText checkcode;

    static constexpr std::string_view wireName = "postResetPwd";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
            {"phone", &Self::phone, Encrypted | Signed},
            {"newpassword", &Self::newpassword, Encrypted | Signed},
            {"checkcode", &Self::checkcode, Encrypted},
        });
    }
};

class RYVELCORE_API retResetPwd final
    : public Response<retResetPwd, KxSeverMode::SERMODE_NO_LOGIN> {};

/// Moves the account to another phone number.
class RYVELCORE_API postBindNewPhone final
    : public Request<postBindNewPhone, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText newphone;
    OptionalText checkcode;

    static constexpr std::string_view wireName = "postBindNewPhone";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
            {"newphone", &Self::newphone, Encrypted | Signed},
            {"checkcode", &Self::checkcode, Encrypted},
        });
    }
};

class RYVELCORE_API retBindNewPhone final
    : public Response<retBindNewPhone, KxSeverMode::SERMODE_NORMAL> {};

/// Asks for the member's details.
class RYVELCORE_API postGetMemberInfo final
    : public Request<postGetMemberInfo, KxSeverMode::SERMODE_NORMAL> {
public:
    static constexpr std::string_view wireName = "postGetMemberInfo";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
        });
    }
};

class RYVELCORE_API retGetMemberInfo final
    : public Response<retGetMemberInfo, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText loginname;
    OptionalText phone;
    OptionalText regdate;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"loginname", &Self::loginname, Encrypted},
            {"phone", &Self::phone, Encrypted},
            {"regdate", &Self::regdate, Encrypted},
        });
    }

    /// The one reply whose sign is checked, when it has one. After a mismatch nothing is read.
    void decode(const Reader& visitableSource, const SecureKeys& secureKeys) override {
        const std::string sign = visitableSource.getValue("sign");
        valid_ = String::isEmpty(sign) ||
                 sign == String::md5("loginname=" + visitableSource.getValue("loginname") +
                                     "&phone=" + visitableSource.getValue("phone"));
        if (valid_) Response::decode(visitableSource, secureKeys);
    }
};

/// Ends the session.
class RYVELCORE_API postClientLogout final
    : public Request<postClientLogout, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    static constexpr std::string_view wireName = "postClientLogout";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
        });
    }
};

class RYVELCORE_API retClientLogout final
    : public Response<retClientLogout, KxSeverMode::SERMODE_NO_LOGIN> {};

/// Asks for the application's version, businesses and announcement.
class RYVELCORE_API postSysInfo final
    : public Request<postSysInfo, KxSeverMode::SERMODE_NO_SESSION> {
public:
    OptionalText appid;

    static constexpr std::string_view wireName = "postSysInfo";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"appid", &Self::appid, Signed},
        });
    }
};

class RYVELCORE_API retSysInfo final
    : public Response<retSysInfo, KxSeverMode::SERMODE_NO_SESSION> {
public:
    OptionalText bizlistver;  ///< Items of "key:version", joined with commas.
    OptionalText appver;      ///< "appId:version:mandatory".
    OptionalText suminfo;     ///< Texts joined with commas.
    OptionalText anncId;
    OptionalText title;
    OptionalText content;
    OptionalText createTime;
    OptionalText type;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"bizlistver", &Self::bizlistver},
            {"appver", &Self::appver},
            {"suminfo", &Self::suminfo},
            {"anncId", &Self::anncId},
            {"title", &Self::title},
            {"content", &Self::content},
            {"createTime", &Self::createTime},
            {"type", &Self::type},
        });
    }
};

/// Asks for the cities of a business. It has no sign.
class RYVELCORE_API postCityListInfo final
    : public Request<postCityListInfo, KxSeverMode::SERMODE_NO_SESSION> {
public:
    OptionalText appid;
    OptionalText businesstype;

    static constexpr std::string_view wireName = "postCityListInfo";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"appid", &Self::appid},
            {"businesstype", &Self::businesstype},
        });
    }
};

class RYVELCORE_API retCityListInfo final
    : public Response<retCityListInfo, KxSeverMode::SERMODE_NO_SESSION> {
public:
    class CityList final : public Element<CityList> {
    public:
        OptionalText cityver;
        OptionalText cityid;
        OptionalText tenantid;
        OptionalText cityname;
        OptionalText citycode;
        OptionalText carrierid;

        static constexpr auto fields() {
            return std::to_array<Field>({
                {"cityver", &Self::cityver},
                {"cityid", &Self::cityid},
                {"tenantid", &Self::tenantid},
                {"cityname", &Self::cityname},
                {"citycode", &Self::citycode},
                {"carrierid", &Self::carrierid},
            });
        }
    };

    OptionalText citylistver;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"citylistver", &Self::citylistver},
        });
    }

    void addCityList(std::shared_ptr<CityList> entry) { data_.push_back(std::move(entry)); }
    Entries<CityList> getCityList() const { return data_; }

private:
    void decodeList(const Reader& reader, const SecureKeys& keys) override {
        data_ = decodeEntries<CityList>(reader, keys);
    }

    Entries<CityList> data_;
};

/// Asks for what it takes to talk to a city's gateway: its addresses and its exchange key.
class RYVELCORE_API postCityBaseInfo final
    : public Request<postCityBaseInfo, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    OptionalText cityid;
    OptionalText appid;

    static constexpr std::string_view wireName = "postCityBaseInfo";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
            {"cityid", &Self::cityid, Signed},
            {"appid", &Self::appid},
        });
    }
};

class RYVELCORE_API retCityBaseInfo final
    : public Response<retCityBaseInfo, KxSeverMode::SERMODE_NO_LOGIN> {
public:
    class ServiceInfoList final : public Element<ServiceInfoList> {
    public:
        OptionalText name;
        OptionalText serviceinfo;  ///< A gateway's base address.
        OptionalText rule;
        OptionalText remark;

        static constexpr auto fields() {
            return std::to_array<Field>({
                {"name", &Self::name},
                {"serviceinfo", &Self::serviceinfo},
                {"rule", &Self::rule},
                {"remark", &Self::remark},
            });
        }
    };

    OptionalText cityver;
    OptionalText cityid;
    OptionalText tenantid;
    OptionalText cityname;
    OptionalText citycode;
    OptionalText carrierid;
    OptionalText carriername;
    OptionalText trademoney;
    OptionalText serviceinfo;  ///< A gateway's base address.
    OptionalText exchangeKey;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"cityver", &Self::cityver},
            {"cityid", &Self::cityid},
            {"tenantid", &Self::tenantid},
            {"cityname", &Self::cityname},
            {"citycode", &Self::citycode, Encrypted},
            {"carrierid", &Self::carrierid},
            {"carriername", &Self::carriername, Encrypted},
            {"trademoney", &Self::trademoney, Encrypted},
            {"serviceinfo", &Self::serviceinfo, Encrypted},
            {"exchangeKey", &Self::exchangeKey, Encrypted},
        });
    }

    void addServiceInfoList(std::shared_ptr<ServiceInfoList> entry) {
        data_.push_back(std::move(entry));
    }
    Entries<ServiceInfoList> getServiceInfoList() const { return data_; }

private:
    void decodeList(const Reader& reader, const SecureKeys& keys) override {
        data_ = decodeEntries<ServiceInfoList>(reader, keys);
    }

    Entries<ServiceInfoList> data_;
};

/// Asks for the member's cities. The library itself never sends it.
class RYVELCORE_API postMemberBizInfo final
    : public Request<postMemberBizInfo, KxSeverMode::SERMODE_NORMAL> {
public:
    static constexpr std::string_view wireName = "postMemberBizInfo";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
        });
    }
};

class RYVELCORE_API retMemberBizInfo final
    : public Response<retMemberBizInfo, KxSeverMode::SERMODE_NORMAL> {
public:
    class BizInfo final : public Element<BizInfo> {
    public:
        OptionalText cityid;
        OptionalText cityname;
        OptionalText citycode;
        OptionalText status;
        OptionalText carrierid;

        static constexpr auto fields() {
            return std::to_array<Field>({
                {"cityid", &Self::cityid},
                {"cityname", &Self::cityname, Encrypted},
                {"citycode", &Self::citycode, Encrypted},
                {"status", &Self::status, Encrypted},
                {"carrierid", &Self::carrierid},
            });
        }
    };

    void addBizInfo(std::shared_ptr<BizInfo> entry) { data_.push_back(std::move(entry)); }
    Entries<BizInfo> getBizInfo() const { return data_; }

private:
    void decodeList(const Reader& reader, const SecureKeys& keys) override {
        data_ = decodeEntries<BizInfo>(reader, keys);
    }

    Entries<BizInfo> data_;
};

/// Sends a mail to the operator. It has no sign.
class RYVELCORE_API postSubmitMail final
    : public Request<postSubmitMail, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText title;
    OptionalText content;
    OptionalText cityId;
    OptionalText appid;

    static constexpr std::string_view wireName = "postSubmitMail";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"title", &Self::title},
            {"content", &Self::content},
            {"clientid", &Self::clientid_},
            {"cityId", &Self::cityId},
            {"appid", &Self::appid},
        });
    }
};

class RYVELCORE_API retSubmitMail final
    : public Response<retSubmitMail, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText mailid;

    static constexpr auto fields() {
        return std::to_array<Field>({
            {"mailid", &Self::mailid},
        });
    }
};

/// Asks for a page of the member's mails.
class RYVELCORE_API postListMail final : public Request<postListMail, KxSeverMode::SERMODE_NORMAL> {
public:
    OptionalText start;
    OptionalText limit;

    static constexpr std::string_view wireName = "postListMail";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"clientid", &Self::clientid_, Signed},
            {"start", &Self::start, Signed},
            {"limit", &Self::limit, Signed},
        });
    }
};

class RYVELCORE_API retListMail final : public Response<retListMail, KxSeverMode::SERMODE_NORMAL> {
public:
    class ListMail final : public Element<ListMail> {
    public:
        OptionalText id;
        OptionalText tilte;  ///< The title, as the server spells it.
        OptionalText content;
        OptionalText reply;
        OptionalText createTime;

        static constexpr auto fields() {
            return std::to_array<Field>({
                {"id", &Self::id},
                {"tilte", &Self::tilte},
                {"content", &Self::content},
                {"reply", &Self::reply},
                {"createTime", &Self::createTime},
            });
        }
    };

    void addListMail(std::shared_ptr<ListMail> entry) { data_.push_back(std::move(entry)); }
    Entries<ListMail> getListMail() const { return data_; }

private:
    void decodeList(const Reader& reader, const SecureKeys& keys) override {
        data_ = decodeEntries<ListMail>(reader, keys);
    }

    Entries<ListMail> data_;
};

/// Asks for the announcements. It has no sign, and the library itself never sends it.
class RYVELCORE_API postListAnnc final
    : public Request<postListAnnc, KxSeverMode::SERMODE_NO_SESSION> {
public:
    OptionalText appid;

    static constexpr std::string_view wireName = "postListAnnc";
    static constexpr auto fields() {
        return std::to_array<Field>({
            {"appid", &Self::appid},
        });
    }
};

class RYVELCORE_API retListAnnc final
    : public Response<retListAnnc, KxSeverMode::SERMODE_NO_SESSION> {
public:
    class ListAnnc final : public Element<ListAnnc> {
    public:
        OptionalText anncId;
        OptionalText title;
        OptionalText content;
        OptionalText createTime;
        OptionalText type;

        static constexpr auto fields() {
            return std::to_array<Field>({
                {"anncId", &Self::anncId},
                {"title", &Self::title},
                {"content", &Self::content},
                {"createTime", &Self::createTime},
                {"type", &Self::type},
            });
        }
    };

    void addListAnnc(std::shared_ptr<ListAnnc> entry) { data_.push_back(std::move(entry)); }
    Entries<ListAnnc> getListAnnc() const { return data_; }

private:
    void decodeList(const Reader& reader, const SecureKeys& keys) override {
        data_ = decodeEntries<ListAnnc>(reader, keys);
    }

    Entries<ListAnnc> data_;
};

}  // namespace Ryvelcore
