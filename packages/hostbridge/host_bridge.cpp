/*
 * Carries calls both ways between game and host. Outgoing calls run at once: CallActivityMethod
 * checks the name, finds the host and lets its exceptions through. Incoming messages wait in
 * messages_ until beginFrame hands each to Deliver, which looks up the object and invokes the
 * method on its components.
 */
#include "packages/hostbridge/host_bridge.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/hostbridge/desktop_host.h"

namespace hostbridge {

HostBridge::HostBridge() = default;
HostBridge::~HostBridge() = default;

HostBridge& HostBridge::Instance() { return engine::Runtime::current()->ensureSubsystem<HostBridge>(); }

void HostBridge::UseHost(std::unique_ptr<HostApplication> host) {
    host_ = std::move(host);
    hostChosen_ = true;
}

// hostChosen_ tells a removed host from one not created yet: after UseHost(nullptr) this returns
// null even on Android, where the default would otherwise be made on first request.
HostApplication* HostBridge::host() {
    if (hostChosen_) return host_.get();
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return nullptr;
    if (!host_) host_ = std::make_unique<DesktopHost>();
    return host_.get();
}

void HostBridge::CallActivityMethod(const std::string& method) {
    const auto& known = buildconfig::kHostMethods;
    if (std::find(known.begin(), known.end(), method) == known.end()) {
        engine::Debug::LogError("The host application has no method '{}'; the call is refused", method);
        throw HostCallError("no host method '" + method + "'");
    }
    HostApplication* app = host();
    if (!app) throw HostCallError("no host application to call '" + method + "' on");
    engine::Debug::LogDebug(fmt::format("Host call '{}'", method));
    app->Call(method);
}

void HostBridge::SendMessage(const std::string& objectName, const std::string& method, const std::string& argument) {
    messages_.push_back({objectName, method, argument});
}

void HostBridge::beginFrame() {
    // The queue is taken out first, so a message sent by a receiver during delivery waits for the
    // next frame and does not alter the list being walked.
    auto due = std::move(messages_);
    messages_.clear();
    for (const auto& m : due) Deliver(m);
}

void HostBridge::Deliver(const Message& m) {
    // Looked up on delivery, not on sending: if the object has gone in between, the message is
    // logged and dropped.
    engine::GameObject* target = engine::Scene::Find(m.object);
    if (!target) {
        engine::Debug::LogError("Host message '{}' for '{}': there is no such active object", m.method, m.object);
        return;
    }
    // A receiver may add or remove components while it runs.
    std::vector<engine::Handle<engine::Component>> receivers;
    for (const auto& c : target->components()) receivers.emplace_back(c.get());
    bool received = false;
    for (auto& c : receivers) {
        if (!c) continue;
        const engine::ComponentType* type = engine::ComponentRegistry::instance().find(typeid(*c.get()));
        if (!type || !type->methods.contains(m.method)) continue;
        // Set before the call, so a receiver that fails while running still counts as having taken
        // the message.
        received = true;
        engine::Runtime::current()->guard(c.get(), "host message",
                                          [&] { engine::InvokeMethod(*c, m.method, m.argument); });
    }
    if (!received) engine::Debug::LogError("Host message '{}' for '{}': no component takes it", m.method, m.object);
}

}  // namespace hostbridge
