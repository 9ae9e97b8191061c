#include <tests/host/Host.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;

using AppInfoTest = ServerTest;

/// The information of a reply that holds only this field.
AppInfo infoWith(const std::string& field, const std::string& value) {
    // CDATA lets a value hold < or & as it stands; only "]]>" inside a value would end the section
    // early.
    const std::string reply = "<r><" + field + "><![CDATA[" + value + "]]></" + field + "></r>";
    const auto context = std::make_shared<TarnixWebAPIContext>();
    return {World::appId, *context->createResponseBody("/tarnix/manager/sysinfo", reply)};
}

// Pointee fails on a null pointer, so a match also proves that the entry holds a business.
auto hasVersion(const std::string& version) {
    return Pointee(Property(&AppBusiness::version, version));
}

TEST_F(AppInfoTest, TakesEverythingFromOneRequest) {
    const AppInfoPtr info = AppInfo::getAppInfo(World::appId).get();

    EXPECT_THAT(server.messages(), ElementsAre("sysinfo"));
    EXPECT_EQ(info->appId, World::appId);
    EXPECT_EQ(info->appVersion->version(), World::appVersion);
    EXPECT_THAT(info->suminfos.value(), ElementsAre("绿色出行", "低碳生活"));
    EXPECT_THAT(info->appBusiness,
                ElementsAre(Pair("1", hasVersion("3")), Pair("2", hasVersion("1"))));
    EXPECT_EQ(info->announcement->anncId, "42");
    EXPECT_EQ(info->announcement->type, AnnouncementType::SYS);
    EXPECT_EQ(info->announcement->title, "系统公告");
    EXPECT_EQ(info->announcement->content, "欢迎使用公共自行车");
    EXPECT_EQ(Date::toString(info->announcement->createTime.value()), "2024-06-01 09:00:00");
}

TEST_F(AppInfoTest, OnlyASuccessIsCachedAndThenServesEveryId) {
    // The refusal has to come first: once a success is cached, this id would be served from the
    // cache too.
    EXPECT_EQ(rejectionOf(AppInfo::getAppInfo("unknown")).code, "107");
    EXPECT_EQ(AppInfo::currentAppInfo(), nullptr);

    const AppInfoPtr info = AppInfo::getAppInfo(World::appId).get();

    EXPECT_EQ(AppInfo::getAppInfo("unknown").get(), info);
    EXPECT_EQ(AppInfo::currentAppInfo(), info);
    // The refused request and the successful one; the call in between that asks for "unknown"
    // again sends nothing.
    EXPECT_THAT(server.requests(), SizeIs(2));
}

TEST_F(AppInfoTest, AVersionHasThreePartsAndOnlyAOneMakesItMandatory) {
    EXPECT_TRUE(infoWith("appver", "A1:2.1.0:1").appVersion->isMandatory());
    // "01" and "true" show that the flag is compared as text, and "::" that three empty parts
    // still make a version.
    for (const char* optional : {"A1:2.1.0:0", "A1:2.1.0:01", "A1:2.1.0:true", "::"})
        EXPECT_FALSE(infoWith("appver", optional).appVersion->isMandatory()) << optional;
    // These have one, two and four parts, and none of them yields a version.
    for (const char* malformed : {"", "A1:2.1.0", "A1:2.1.0:1:x"})
        EXPECT_EQ(infoWith("appver", malformed).appVersion, nullptr) << malformed;
}

TEST_F(AppInfoTest, MalformedBusinessesAreSkippedAndALaterOneReplacesAnEarlier) {
    // "1:3" is stored first, "bad" and the empty entry have no colon, and "3:1:0" has a part too
    // many. " 1:7" keeps its space and so gets a key of its own, which sorts before "1"; "1:4"
    // then replaces version 3.
    EXPECT_THAT(infoWith("bizlistver", "1:3,bad,,3:1:0, 1:7,1:4").appBusiness,
                ElementsAre(Pair(" 1", hasVersion("7")), Pair("1", hasVersion("4"))));
}

TEST_F(AppInfoTest, MissingFieldsReadAsEmptyButAnotherBodyGivesNothing) {
    const AppInfo sparse = infoWith("createTime", "yesterday");
    EXPECT_EQ(sparse.announcement->anncId, "");
    EXPECT_EQ(sparse.announcement->createTime, std::nullopt);
    // An absent summary gives one empty entry, while an absent business list gives no entry at
    // all.
    EXPECT_THAT(sparse.suminfos.value(), ElementsAre(""));
    EXPECT_THAT(sparse.appBusiness, IsEmpty());

    const AppInfo other(World::appId, BaseCorvaneBody());
    EXPECT_EQ(other.announcement, nullptr);
    EXPECT_EQ(other.suminfos, std::nullopt);
}

TEST_F(AppInfoTest, AnUnknownKeyYieldsANewBusinessEachTime) {
    const AppInfo info = infoWith("bizlistver", "1:3");

    EXPECT_EQ(info.selectAppBusinessById("1"), info.appBusiness.at("1"));
    EXPECT_EQ(info.selectAppBusinessById("1")->bName(), "公共自行车");
    const AppBusinessPtr unknown = info.selectAppBusinessById("9");
    // The first result is still held here, so its address cannot be reused and unequal pointers
    // prove a second object.
    EXPECT_NE(info.selectAppBusinessById("9"), unknown);
    EXPECT_EQ(unknown->version(), std::nullopt);
    EXPECT_EQ(unknown->bName(), "其他");
}

TEST(AppVersionTest, IsOfferedToOtherVersionsUntilIgnoredWhichOnlyAMandatoryOneCanBe) {
    const AppVersion optional("A1", "2.1.0", false);
    EXPECT_FALSE(optional.isLatest("2.1.0"));
    optional.ignore();
    EXPECT_TRUE(optional.isLatest("2.0.0"));

    const AppVersion mandatory("A1", "2.1.0", true);
    mandatory.ignore();
    EXPECT_FALSE(mandatory.isLatest("2.0.0"));
    EXPECT_EQ(Preferences::getText("com.qarvo.ryvel.IgnoreAppVersion"), "2.1.0");
    // Only "2.1.0" is remembered as ignored, so the next version is offered again.
    EXPECT_TRUE(AppVersion("A1", "2.2.0", true).isLatest("2.0.0"));
}

TEST(AnnouncementTest, EachTypeRemembersTheLastOneSeen) {
    const std::pair<AnnouncementType, const char*> keys[] = {
        {AnnouncementType::SYS, "com.qarvo.ryvel.SystemAnncId"},
        {AnnouncementType::BIZ, "com.qarvo.ryvel.BusinessAnncId"},
        {AnnouncementType::SER, "com.qarvo.ryvel.ServiceAnncId"},
    };
    for (const auto& [type, key] : keys) {
        SCOPED_TRACE(key);
        const Announcement announcement("42", type);
        // This holds in each round although earlier rounds consumed the same id, so the types do
        // not share what they remember.
        EXPECT_TRUE(announcement.isLatest());

        announcement.consume();

        EXPECT_FALSE(announcement.isLatest());
        EXPECT_TRUE(Announcement("43", type).isLatest());
        EXPECT_EQ(Preferences::getText(key), "42");
    }
}

}  // namespace
}  // namespace Ryvelcore
