#include <WebAPI/platform/DataDirectory.h>
#include <WebAPI/platform/FileKeyStore.h>
#include <WebAPI/platform/KeyStore.h>
#include <WebAPI/platform/Setting.h>

namespace Corvane {
namespace {

std::shared_ptr<KeyStore> defaultStore() {
    return std::make_shared<FileKeyStore>(dataDirectory() / "keys");
}

Setting<std::shared_ptr<KeyStore>>& deviceStore() {
    static auto& setting = *new Setting<std::shared_ptr<KeyStore>>("The key store", defaultStore);
    return setting;
}

}  // namespace

KeyStore& KeyStore::device() {
    return *deviceStore().get();
}

void KeyStore::setDevice(std::shared_ptr<KeyStore> store) {
    if (!store) throw std::invalid_argument("The key store cannot be null");
    deviceStore().set(std::move(store));
}

}  // namespace Corvane
