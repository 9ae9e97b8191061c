#include <Ryvelcore/platform/Preferences.h>
#include <Ryvelcore/service/SavedLogin.h>
#include <Ryvelcore/service/UserDefaultKeys.h>
#include <WebAPI/platform/Console.h>
#include <WebAPI/platform/KeyStore.h>

namespace Ryvelcore::SavedLogin {
namespace {

using Corvane::KeyStore;

/// Names both the preference and the item of the key store.
constexpr std::string_view key = UserDefaultKeys::userTokenKey;

Preference recordOf(const UserToken& token) {
    return {Preference::Dictionary{{"userId", {token.userId}}, {"userName", {token.userName}}}};
}

const std::string* textAt(const Preference::Dictionary& record, const std::string& name) {
    const auto found = record.find(name);
    return found == record.end() ? nullptr : found->second.as<std::string>();
}

/// The password first, so that the record never names a member whose password is not in place.
void write(const UserToken& token) {
    KeyStore& passwords = KeyStore::device();
    const bool noOtherPassword = passwords.save(key, token.passWord) || passwords.remove(key);
    if (noOtherPassword) {
        Preferences::set(key, recordOf(token));
    } else {
        Preferences::remove(key);
    }
}

std::optional<UserToken> restoreRecord(const Preference::Dictionary& record) {
    const std::string* userId = textAt(record, "userId");
    const std::string* userName = textAt(record, "userName");
    if (!userId || !userName) return std::nullopt;

    const Corvane::Stored password = KeyStore::device().load(key);
    if (password.found()) return UserToken{{*userId, *userName}, password.data};
    if (!password.failed()) Preferences::remove(key);
    return std::nullopt;
}

/// Earlier releases kept [id, name, password], and before that [name, password].
std::optional<UserToken> moveEarlierForm(const Preference::List& list) {
    std::vector<std::string> texts;
    if (list.size() == 2) texts.emplace_back(Member::unknownUserId);
    for (const Preference& entry : list) {
        if (!entry.as<std::string>()) return std::nullopt;
        texts.push_back(*entry.as<std::string>());
    }
    if (texts.size() != 3) return std::nullopt;

    UserToken token{{texts[0], texts[1]}, texts[2]};
    write(token);
    return token;
}

bool isSaved(const UserToken& token) {
    const Corvane::Stored password = KeyStore::device().load(key);
    return password.found() && password.data == token.passWord &&
           Preferences::get(key) == recordOf(token);
}

}  // namespace

std::optional<UserToken> restore() {
    const auto stored = Preferences::get(key);
    if (!stored) return std::nullopt;
    if (const auto* record = stored->as<Preference::Dictionary>()) return restoreRecord(*record);
    if (const auto* list = stored->as<Preference::List>()) return moveEarlierForm(*list);
    return std::nullopt;
}

void save(const UserToken& token) {
    if (isSaved(token)) return;
    // The old record must go before the new password comes, or a crash would pair the two.
    if (Preferences::remove(key)) {
        write(token);
    } else {
        KeyStore::device().remove(key);
    }
}

void forget() {
    const bool passwordIsGone = KeyStore::device().remove(key);
    const bool recordIsGone = Preferences::remove(key);
    if (!passwordIsGone || !recordIsGone)
        Corvane::Console::log("The saved login could not be removed");
}

}  // namespace Ryvelcore::SavedLogin
