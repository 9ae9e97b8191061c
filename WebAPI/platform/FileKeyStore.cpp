#include <WebAPI/platform/FileKeyStore.h>
#include <WebAPI/platform/Files.h>
#include <WebAPI/platform/Sealing.h>
#include <WebAPI/text/String.h>

namespace Corvane {
namespace {

using Status = Stored::Status;

constexpr const char* secretFile = "secret";

/// A digest, so that no item's name can lead out of the directory.
std::string fileOf(std::string_view name) {
    return String::md5(name) + ".item";
}

Stored sealingKey(const std::filesystem::path& directory) {
    const Stored secret = readFile(directory / secretFile);
    if (secret.failed()) return {Status::Failed};
    if (secret.data.size() != Sealing::keySize) return {Status::Damaged};

    static const auto& machineId = *new std::string(readFile("/etc/machine-id").data);
    auto key = Sealing::deriveKey(secret.data, machineId);
    return key ? Stored{Status::Found, std::move(*key)} : Stored{Status::Failed};
}

}  // namespace

Stored FileKeyStore::load(std::string_view name) {
    Stored file = readFile(directory_ / fileOf(name));
    if (!file.found()) return file;
    Stored key = sealingKey(directory_);
    if (!key.found()) return key;
    auto data = Sealing::open(key.data, file.data, name);
    return data ? Stored{Status::Found, std::move(*data)} : Stored{Status::Damaged};
}

bool FileKeyStore::save(std::string_view name, std::string_view data) {
    const LockedDirectory directory(directory_);
    Stored key = sealingKey(directory_);
    if (key.status == Status::Damaged) {  // Also at the very first save.
        const auto secret = Sealing::randomKey();
        if (secret && directory.replace(secretFile, *secret)) key = sealingKey(directory_);
    }
    if (!key.found()) return false;
    const auto sealed = Sealing::seal(key.data, data, name);
    return sealed && directory.replace(fileOf(name), *sealed);
}

bool FileKeyStore::remove(std::string_view name) {
    return LockedDirectory(directory_).remove(fileOf(name));
}

}  // namespace Corvane
