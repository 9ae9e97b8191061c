// Any bytes as the preferences file, and as damage to each file of the key store.

#include <Ryvelcore/platform/Preferences.h>
#include <WebAPI/platform/FileKeyStore.h>
#include <fuzz/Fuzzer.h>
#include <tests/support/Files.h>
#include <tests/support/Sandbox.h>

namespace Fuzzer {
namespace {

namespace fs = std::filesystem;
namespace Preferences = Ryvelcore::Preferences;

// The file's bytes are arbitrary, so they may or may not parse as JSON. Either way reading has to
// give text, and storing has to work afterwards.
void usePreferencesFile(const std::string& content) {
    Support::writeFile(Support::home() / "preferences.json", content);
    // Read before anything is stored, so that the last check compares with what the library made
    // of the raw bytes.
    const auto kept = Preferences::get("kept");
    require(isUtf8(Preferences::getText("kept")), "a preference's text is UTF-8");

    const bool stored = Preferences::set("added", {content});
    // Holds in both directions: a broken file must not stop a valid text from being stored, and
    // bytes that are not UTF-8 must be refused.
    require(stored == isUtf8(content), "any text can be stored, whatever the file held");
    require(!stored || Preferences::getText("added") == content, "a stored text reads back");
    require(Preferences::get("kept") == kept, "storing one value leaves the others");
}

/// Flips the bits that are set in the mask, and takes the mask's length.
std::string damaged(const std::string& content, std::string mask) {
    // Stops at the shorter of the two. With the content "abc", a mask of one zero byte gives "a",
    // one of five zero bytes gives "abc" and two zero bytes, and an empty mask gives an empty
    // file.
    for (std::size_t i = 0; i < std::min(content.size(), mask.size()); ++i) mask[i] ^= content[i];
    return mask;
}

void damageKeyStore(const std::string& mask) {
    const fs::path directory = Support::home() / "damaged";
    Corvane::FileKeyStore store(directory);
    const auto saveAndLoad = [&] {
        require(store.save("item", "secret") && store.load("item").data == "secret",
                "a saved item reads back, whatever the files held");
    };

    saveAndLoad();
    // The paths are gathered before the loop starts, because its body writes to the files and
    // saves into the same directory.
    for (const fs::path& file : std::vector(fs::directory_iterator(directory), {})) {
        const std::string whole = Support::contentOf(file);
        // A mask of zeros as long as the file changes nothing. The item would then load, and the
        // check for damage would fail without cause.
        if (damaged(whole, mask) == whole) continue;
        Support::writeFile(file, damaged(whole, mask));
        const Corvane::Stored item = store.load("item");
        require(item.status == Corvane::Stored::Status::Damaged && item.data.empty(),
                "a damaged item is reported, and yields no data");
        // Saving over the damage has to repair it. It also makes the store whole again, so that
        // the next file is the only damaged one.
        saveAndLoad();
    }
}

}  // namespace

void tryInput(std::string_view input) {
    usePreferencesFile(std::string(input));
    damageKeyStore(std::string(input));
}

}  // namespace Fuzzer
