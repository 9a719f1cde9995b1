/*
 * Records the lifecycle calls of scenes and nodes so that tests can check their number and order.
 * Probe wraps a base class, forwards each call to it and writes to one shared log. Tests must
 * clear that log themselves, since it lives as long as the process.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace scene_test {

// Every lifecycle call of every probe, in order, as "name:event".
struct LifecycleLog {
    std::vector<std::string> lines;
    std::map<std::string, int> counts;

    void add(const std::string& name, const char* event) {
        lines.push_back(name + ":" + event);
        ++counts[name + ":" + event];
    }
    int count(const std::string& name, const char* event) const {
        // Uses find because operator[] would insert an entry and cannot be called in a const
        // method; an event that was not logged counts as 0.
        auto it = counts.find(name + ":" + event);
        return it == counts.end() ? 0 : it->second;
    }
    void clear() {
        lines.clear();
        counts.clear();
    }
};

inline LifecycleLog& lifecycleLog() {
    static LifecycleLog log;
    return log;
}

// Records enter, enterDone, exitStart, exit, cleanup and released (destruction).
template <typename Base> class Probe : public Base {
public:
    static engine::RefPtr<Probe> create(const std::string& name) {
        engine::RefPtr<Probe> p(new Probe());
        if (!p->init()) return nullptr;
        p->setName(name);
        return p;
    }
    // Runs before the Base destructor, so the name can still be read.
    ~Probe() override { lifecycleLog().add(this->getName(), "released"); }
    // Entering events are logged after the Base call; exitStart, exit and cleanup are logged
    // before it.
    void onEnter() override {
        Base::onEnter();
        lifecycleLog().add(this->getName(), "enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        lifecycleLog().add(this->getName(), "enterDone");
    }
    void onExitTransitionDidStart() override {
        lifecycleLog().add(this->getName(), "exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        lifecycleLog().add(this->getName(), "exit");
        Base::onExit();
    }
    void cleanup() override {
        lifecycleLog().add(this->getName(), "cleanup");
        Base::cleanup();
    }
};

using ProbeScene = Probe<engine::Scene>;
using ProbeNode = Probe<engine::Node>;

} // namespace scene_test
