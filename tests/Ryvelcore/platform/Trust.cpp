#include <tests/Ryvelcore/platform/Trust.h>
#include <tests/support/Files.h>
#include <tests/support/Sandbox.h>

#include <curl/curl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace Trust {
namespace {

std::string authoritiesOfTheHttpClient() {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(),
                                                                     curl_easy_cleanup);
    char* file = nullptr;
    curl_easy_getinfo(handle.get(), CURLINFO_CAINFO, &file);
    if (!file) throw std::runtime_error("The HTTP client has no file of authorities");
    return file;
}

void check(bool done, const std::string& what) {
    if (!done) throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

bool only(const std::string& certificatePem) {
    const std::string authorities = authoritiesOfTheHttpClient();
    const auto trusted = Support::home().parent_path() / "authority.pem";
    Support::writeFile(trusted, certificatePem);

    const std::string user = std::to_string(getuid());
    const std::string group = std::to_string(getgid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        check(errno != EINVAL, "a namespace of its own, for a process with one thread");
        return false;
    }
    Support::writeFile("/proc/self/setgroups", "deny");
    Support::writeFile("/proc/self/uid_map", user + " " + user + " 1");
    Support::writeFile("/proc/self/gid_map", group + " " + group + " 1");
    check(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, "private mounts");
    check(mount(trusted.c_str(), authorities.c_str(), nullptr, MS_BIND, nullptr) == 0,
          "mount over " + authorities);
    return true;
}

}  // namespace Trust
