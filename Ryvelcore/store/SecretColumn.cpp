#include <Ryvelcore/store/SecretColumn.h>
#include <WebAPI/platform/KeyStore.h>
#include <WebAPI/platform/Sealing.h>
#include <WebAPI/text/Base64.h>

#include <stdexcept>

namespace Ryvelcore::SecretColumn {
namespace {

namespace Base64 = Corvane::Base64;
namespace Sealing = Corvane::Sealing;
using Corvane::KeyStore;

constexpr std::string_view mark = "sealed:1:";
constexpr std::string_view storeKeyItem = "com.qarvo.ryvel.StoreKey";

OptionalText storeKeyForSealing() {
    static auto& making = *new std::mutex;
    const std::scoped_lock lock(making);
    Corvane::Stored stored = KeyStore::device().load(storeKeyItem);
    if (stored.found()) return std::move(stored.data);
    if (stored.failed()) return std::nullopt;  // It may still be there, and must not be replaced.

    OptionalText key = Sealing::randomKey();
    return key && KeyStore::device().save(storeKeyItem, *key) ? key : std::nullopt;
}

}  // namespace

OptionalText seal(const OptionalText& value, std::string_view purpose) {
    if (!value) return std::nullopt;
    const OptionalText key = storeKeyForSealing();
    const OptionalText sealed = key ? Sealing::seal(*key, *value, purpose) : std::nullopt;
    if (!sealed) throw std::runtime_error("the store key is not available");
    return std::string(mark) + Base64::encode(*sealed);
}

bool isSealed(std::string_view stored) {
    return stored.starts_with(mark);
}

std::string open(std::string_view stored, std::string_view purpose) {
    if (!isSealed(stored)) return std::string(stored);
    const std::string sealed = Base64::decode(stored.substr(mark.size())).value_or("");
    return Sealing::open(KeyStore::device().load(storeKeyItem).data, sealed, purpose).value_or("");
}

}  // namespace Ryvelcore::SecretColumn
