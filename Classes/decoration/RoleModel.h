#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/layout/Armature.h"
#include "engine/scene/Node.h"

// A customer figure: a skeletal armature registered from its texture parts and shown at the
// model's origin, its movements played by name or number, its movement events passed on.
class RoleModel : public engine::Node {
public:
    using MovementEvent = std::function<void(engine::Armature*, engine::MovementEventType, const std::string&)>;

    static engine::RefPtr<RoleModel> create();
    ~RoleModel() override;
    bool init() override;

    // Registers parts 0 .. parts - 1 of `name` in `folder` and shows the armature; a figure shown
    // before is replaced. False, with the old figure gone, when the armature cannot be made.
    bool setRole(const std::string& folder, const std::string& name, int parts);
    void playArmation(const std::string& movement, bool loop);
    void playArmation(int movementIndex, bool loop);
    void gotoAndPause(int frame);
    engine::Armature* getArmature() const { return roleArmature.get(); }

    MovementEvent onMovementEvent;

private:
    RoleModel() = default;
    engine::RefPtr<engine::Armature> roleArmature;
};
