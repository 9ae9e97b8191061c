#pragma once

#include <WebAPI/Export.h>
#include <WebAPI/platform/Stored.h>

#include <memory>
#include <string_view>

namespace Corvane {

/// Keeps named secrets for this application on this device. It is called from any thread, perhaps
/// from several at once, and must neither throw nor call the libraries.
class CORVANE_API KeyStore {
public:
    virtual ~KeyStore() = default;

    virtual Stored load(std::string_view name) = 0;
    /// Creates or replaces the item, all or nothing. False when it was not stored.
    virtual bool save(std::string_view name, std::string_view data) = 0;
    /// True when the item is gone, also if it never was there.
    virtual bool remove(std::string_view name) = 0;

    /// The host's key store, else a `FileKeyStore` in the data directory.
    static KeyStore& device();
    /// May be called once, before the store's first use; a later call throws `std::logic_error`.
    static void setDevice(std::shared_ptr<KeyStore> store);
};

}  // namespace Corvane
