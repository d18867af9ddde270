#pragma once
// The connectivity test: IsConnected(result) resolves a host name (the preference
// kHostPreference, else kDefaultHost) on a worker thread and calls result on the main thread
// (in this component's Update), exactly once: true when at least one address was found,
// false when none was or the lookup failed (logged). A new request while one is running
// replaces its callback. A callback whose component is destroyed first is never called.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "platform/thread/WorkerTask.h"

namespace tilehop {

class InternetChecker : public engine::Component {
    ENGINE_COMPONENT(InternetChecker)
  public:
    static constexpr const char* kHostPreference = "InternetCheckHost";
    static constexpr const char* kDefaultHost = "example.com";

    std::function<void(bool)> connectionResult;

    static InternetChecker* Instance();

    void IsConnected(std::function<void(bool)> result);
    bool Checking() const { return lookup_.Running(); }

    // The host to resolve: the preference when it is a plausible host name, else the default.
    static std::string Host();
    // Resolves host; false when there is no address. error is filled when the lookup failed.
    static bool Resolve(const std::string& host, std::string& error);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Outcome {
        bool connected = false;
        std::string error;
    };
    platform::WorkerTask<Outcome> lookup_;
    static inline engine::Handle<InternetChecker> instance;
};

}  // namespace tilehop
