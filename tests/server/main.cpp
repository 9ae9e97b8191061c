#include <tests/server/StandInServer.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <system_error>

namespace {

constexpr int usageError = 2;
constexpr int signalStatusBase = 128;

int serveUntilSignalled(const char* host) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // The server's threads inherit the mask.

    const StandIn::StandInServer server(host);
    std::cout << "Listening on " << StandIn::World::address(host, "") << std::endl;
    int received = 0;
    // The blocked signal is taken here instead of killing the process, so the server's destructor
    // still runs.
    sigwait(&signals, &received);
    return EXIT_SUCCESS;
}

int serveDuringCommand(const char* host, char** command) {
    // Must precede the spawn, which hands environ to the command.
    setenv("RYVEL_HOST", host, 1);
    const StandIn::StandInServer server(host);

    pid_t child = 0;
    if (const int error = posix_spawnp(&child, command[0], nullptr, nullptr, command, environ)) {
        throw std::system_error(error, std::generic_category(), command[0]);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A command killed by SIGTERM, number 15, gives 128 + 15 = 143, as in a shell.
    return WIFEXITED(status) ? WEXITSTATUS(status) : signalStatusBase + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc == 2) return serveUntilSignalled(argv[1]);
    if (argc > 3 && std::string_view(argv[2]) == "--") return serveDuringCommand(argv[1], argv + 3);
    std::cerr << "usage: standin-server HOST [-- COMMAND [ARGS...]]\n";
    return usageError;
} catch (const std::exception& error) {
    std::cerr << "standin-server: " << error.what() << '\n';
    return EXIT_FAILURE;
}
