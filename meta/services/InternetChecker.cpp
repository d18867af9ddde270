/*
 * Looks up a host name off the main thread and reports the outcome through a per-frame poll.
 * IsConnected keeps the callback and starts the worker; Update takes the finished Outcome and
 * makes the call. The worker never touches connectionResult.
 */
#include "meta/services/InternetChecker.h"

#include <netdb.h>
#include <sys/socket.h>

#include <utility>

#include "core/util/Logger.h"
#include "engine/io/Preferences.h"
#include "engine/scene/World.h"

namespace tilehop {

InternetChecker* InternetChecker::Instance() {
    if (InternetChecker* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    InternetChecker* found = engine::World::Current().FindObjectOfType<InternetChecker>();
    if (found != nullptr) instance = found;
    return found;
}

void InternetChecker::Awake() { instance = this; }

void InternetChecker::OnDestroy() {
    connectionResult = nullptr;
    // Another instance may have registered itself since, and its handle must survive.
    if (instance.Get() == this) instance = nullptr;
}

std::string InternetChecker::Host() {
    const std::string host = engine::Preferences::GetString(kHostPreference, "");
    // 253 characters is the longest DNS name in text form. A name such as "my_host" falls back to
    // the default because of its underscore.
    const bool plausible = !host.empty() && host.size() <= 253 &&
                           host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
                               std::string::npos &&
                           host.front() != '-';
    return plausible ? host : std::string(kDefaultHost);
}

bool InternetChecker::Resolve(const std::string& host, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // This call blocks until the resolver answers, which is why it runs on the worker.
    const int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (code != 0) {
        error = std::string("resolving \"") + host + "\" failed: " + ::gai_strerror(code);
        return false;
    }
    const bool any = found != nullptr;
    ::freeaddrinfo(found);
    return any;
}

void InternetChecker::IsConnected(std::function<void(bool)> result) {
    // Set before the running test, so a lookup already under way answers the newest caller, even
    // if the host preference has changed meanwhile.
    connectionResult = std::move(result);
    if (lookup_.Running()) return;
    const std::string host = Host();
    lookup_.Start([host] {
        Outcome outcome;
        outcome.connected = Resolve(host, outcome.error);
        return outcome;
    });
}

void InternetChecker::Update() {
    std::optional<Outcome> outcome = lookup_.TryTake();
    if (!outcome) return;
    if (!outcome->error.empty()) Logger::LogException(outcome->error);
    // Emptied before the call, so a callback that calls IsConnected again does not have its new
    // request wiped.
    std::function<void(bool)> callback = std::move(connectionResult);
    connectionResult = nullptr;
    if (callback) callback(outcome->connected);
}

}  // namespace tilehop
