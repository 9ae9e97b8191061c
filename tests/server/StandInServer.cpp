#include <tests/server/Journal.h>
#include <tests/server/Script.h>
#include <tests/server/StandInServer.h>
#include <tests/server/backend/Backend.h>
#include <tests/server/http/HttpServer.h>
#include <tests/server/wire/Xml.h>

#include <stdexcept>

namespace StandIn {
namespace {

/// A misspelt name would otherwise make a test wait in vain, or pass for no reason.
const std::string& known(const std::string& message) {
    if (!isMessageName(message)) throw std::invalid_argument("no such message: " + message);
    return message;
}

using Context = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

Context contextFor(const Identity* identity) {
    if (!identity) return {nullptr, SSL_CTX_free};
    Context context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    SSL_CTX_use_certificate(context.get(), identity->certificate());
    SSL_CTX_use_PrivateKey(context.get(), identity->key());
    return context;
}

}  // namespace

struct StandInServer::Parts {
    Parts(const std::string& host, const Identity* identity)
        : backend(host),
          http(host, World::port, [this](const HttpRequest& request) { return serve(request); }),
          tls(contextFor(identity)) {
        if (tls) {
            https.emplace(
                host, World::tlsPort, [this](const HttpRequest& request) { return serve(request); },
                tls.get());
        }
    }

    std::optional<RawReply> serve(const HttpRequest& received) {
        const Call call = backend.admit(received);
        const std::optional<Hold> hold = script.takeHold(call.request.message);
        std::optional<RawReply> reply = perform(script.takeAction(call.request), call);
        journal.add(call.request);
        if (hold) hold->arriveAndWait();
        return reply;
    }

    std::optional<RawReply> perform(Action action, const Call& call) {
        if (auto* raw = std::get_if<RawReply>(&action)) return std::move(*raw);
        if (!call.route.format) return RawReply{.status = 404};

        const auto* scripted = std::get_if<Reply>(&action);
        const Reply reply = scripted ? *scripted : backend.answer(call);
        if (std::holds_alternative<Drop>(action)) return std::nullopt;
        return RawReply{writeReply(*call.route.format, reply, call.encrypt)};
    }

    Backend backend;
    Journal journal;
    Script script;
    // Last, because their threads use the others.
    HttpServer http;
    const Context tls;
    std::optional<HttpServer> https;
};

StandInServer::StandInServer(const std::string& host)
    : parts_(std::make_unique<Parts>(host, nullptr)) {}

StandInServer::StandInServer(const std::string& host, const Identity& identity)
    : parts_(std::make_unique<Parts>(host, &identity)) {}

StandInServer::~StandInServer() {
    parts_->script.releaseHolds();
}

std::vector<Request> StandInServer::requests() const {
    return parts_->journal.all();
}

std::vector<Request> StandInServer::requests(const std::string& message) const {
    return parts_->journal.of(known(message));
}

Request StandInServer::lastRequest(const std::string& message) const {
    const auto received = requests(message);
    if (received.empty()) throw std::out_of_range("no request of " + message + " has arrived");
    return received.back();
}

std::vector<std::string> StandInServer::messages() const {
    std::vector<std::string> names;
    for (const Request& request : requests()) names.push_back(request.message);
    return names;
}

bool StandInServer::waitFor(const std::string& message, std::size_t count) const {
    return parts_->journal.waitFor(known(message), count);
}

void StandInServer::clearRequests() {
    parts_->journal.clear();
}

void StandInServer::stopRecording() {
    parts_->journal.stop();
}

void StandInServer::script(const std::string& message, Action action) {
    parts_->script.addAction(known(message), std::move(action));
}

void StandInServer::setHook(Hook hook) {
    parts_->script.setHook(std::move(hook));
}

Hold StandInServer::hold(const std::string& message) {
    return parts_->script.addHold(known(message));
}

void StandInServer::closeIdleConnections(const Ending& ending) {
    parts_->http.closeIdleConnections(ending);
    if (parts_->https) parts_->https->closeIdleConnections(ending);
}

void StandInServer::expireSessions() {
    parts_->backend.expireSessions();
}

}  // namespace StandIn
