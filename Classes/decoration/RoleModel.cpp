/*
 * Wraps one armature as a child node and forwards playback calls to its animation. setRole has to
 * succeed first: until then, and after a failed call, the playback methods do nothing.
 */
#include "decoration/RoleModel.h"

#include "engine/base/Log.h"
#include "engine/layout/ArmatureDataManager.h"

using namespace engine;

namespace {
constexpr const char* kTag = "RoleModel";
} // namespace

RefPtr<RoleModel> RoleModel::create() {
    RefPtr<RoleModel> model(new RoleModel());
    if (!model->init()) return nullptr;
    return model;
}

RoleModel::~RoleModel() = default;

bool RoleModel::init() { return Node::init(); }

// With folder "res/guest1/", name "guest1" and 4 parts it registers guest10 to guest13, .png and
// .plist, all against guest1.ExportJson. A part that fails is only logged; the result depends on
// whether the armature can then be created.
bool RoleModel::setRole(const std::string& folder, const std::string& name, int parts) {
    if (roleArmature) {
        roleArmature->removeFromParent();
        roleArmature = nullptr;
    }
    const std::string description = folder + name + ".ExportJson";
    for (int k = 0; k < parts; ++k) {
        const std::string part = folder + name + std::to_string(k);
        if (!ArmatureDataManager::getInstance()->addArmatureFileInfo(part + ".png", part + ".plist", description))
            ELOGW(kTag, "part %d of %s cannot be registered", k, name.c_str());
    }
    roleArmature = Armature::create(name);
    if (!roleArmature) {
        ELOGE(kTag, "the figure %s cannot be shown", name.c_str());
        return false;
    }
    addChild(roleArmature);
    roleArmature->getAnimation()->setMovementEventCallFunc(
        [this](Armature* armature, MovementEventType type, const std::string& movement) {
            if (!onMovementEvent) return;
            // The handler may assign or clear onMovementEvent while it runs; the copy keeps the
            // running callable alive.
            auto callback = onMovementEvent;
            callback(armature, type, movement);
        });
    return true;
}

void RoleModel::playArmation(const std::string& movement, bool loop) {
    if (!roleArmature) return;
    // The running movement is stopped first, so asking for the same one again starts it afresh.
    roleArmature->getAnimation()->stop();
    roleArmature->getAnimation()->play(movement, -1, loop ? 1 : 0);
}

void RoleModel::playArmation(int movementIndex, bool loop) {
    if (!roleArmature) return;
    roleArmature->getAnimation()->playWithIndex(movementIndex, -1, loop ? 1 : 0);
}

void RoleModel::gotoAndPause(int frame) {
    if (roleArmature) roleArmature->getAnimation()->gotoAndPause(frame);
}
