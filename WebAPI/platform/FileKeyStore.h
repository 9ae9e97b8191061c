#pragma once

#include <WebAPI/platform/KeyStore.h>

#include <filesystem>

namespace Corvane {

/// The default key store: a file of mode 0600 for each item, sealed under a key that is derived
/// from a random secret in the same directory and the machine's id. That keeps secrets from a
/// glance at the files and from a copy on another machine, not from code run by the same user.
class CORVANE_API FileKeyStore final : public KeyStore {
public:
    explicit FileKeyStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

    Stored load(std::string_view name) override;
    bool save(std::string_view name, std::string_view data) override;
    bool remove(std::string_view name) override;

private:
    std::filesystem::path directory_;
};

}  // namespace Corvane
