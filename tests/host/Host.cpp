#include <tests/host/Host.h>

namespace Host {

using namespace Ryvelcore;

UserInfo& user() {
    return UserInfo::getUserInfo();
}

void logIn(const World::Member& member) {
    user().login(member.phone, member.password).get();
}

AppBusinessPtr bicycleBusiness() {
    return AppInfo::getAppInfo(World::appId).get()->selectAppBusinessById(World::bicycleBusiness);
}

ServiceInfoPtr cityOf(const World::City& city) {
    for (const ServiceInfoPtr& service : bicycleBusiness()->loadServices().get()) {
        if (service->id() == city.id) return service;
    }
    throw std::out_of_range("The city list lacks " + city.id);
}

Bikes bikesOf(const World::City& city) {
    return std::dynamic_pointer_cast<BikeBusinessService>(cityOf(city)->getBusinessService());
}

Promise<std::string> askForResetCode() {
    return user().getResetPasswordVCode(World::appId, World::alice.phone);
}

void startWithSavedLogin(const World::Member& member) {
    const Preference::Dictionary record{{"userId", {member.userId}}, {"userName", {member.phone}}};
    Preferences::set(UserDefaultKeys::userTokenKey, {record});
    Corvane::KeyStore::device().save(UserDefaultKeys::userTokenKey, member.password);
    QJManager::getInstance().startup();
}

void PrintTo(const Rejection& rejection, std::ostream* out) {
    *out << rejection.code << " (" << Optional::toString(rejection.detail, "no detail") << ")";
}

Collected<Notification> observe(std::initializer_list<std::string_view> names) {
    Collected<Notification> posts;
    for (const std::string_view name : names) {
        NotificationCenter::getInstance().addObserver(
            name, nullptr, nullptr, [posts](const Notification& post) { posts.add(post); });
    }
    return posts;
}

std::vector<std::string> namesOf(const Collected<Notification>& posts) {
    std::vector<std::string> names;
    for (const Notification& post : posts.all()) names.push_back(post.name);
    return names;
}

Collected<std::string> captureOutput() {
    Collected<std::string> entries;
    const auto sink = [entries](std::string_view entry) { entries.add(std::string(entry)); };
    Corvane::Console::setConsoleSink(sink);
    Corvane::Console::setLogSink(sink);
    return entries;
}

}  // namespace Host
