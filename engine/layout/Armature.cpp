/*
 * Builds a node tree of bones from registered data and moves it with an animation. create looks
 * the data up and initWithData passes each bone to addBone, which links it to its parent bone and
 * makes it a child node. On each update the animation advances, and updateBoneTransforms visits
 * the bones in the order they were added.
 */
#include "engine/layout/Armature.h"

#include "engine/base/Log.h"
#include "engine/layout/ArmatureDataManager.h"

namespace engine {

namespace {
constexpr const char* kTag = "armature";
}

RefPtr<Armature> Armature::create(const std::string& name) {
    auto data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        ELOGE(kTag, "no armature named %s is registered", name.c_str());
        return nullptr;
    }
    RefPtr<Armature> armature(new Armature());
    if (!armature->initWithData(std::move(data))) return nullptr;
    return armature;
}

bool Armature::initWithData(std::shared_ptr<const ArmatureData> data) {
    if (!Node::init()) return false;
    data_ = std::move(data);
    setName(data_->name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    animation_ = RefPtr<ArmatureAnimation>(new ArmatureAnimation(this));
    for (const auto& boneData : data_->bones) {
        RefPtr<Bone> bone = Bone::create(boneData);
        // Parents must come before their children in the data: a hand listed ahead of its arm
        // finds no parent, and the whole creation fails.
        if (!bone || !addBone(bone.get(), boneData.parent)) return false;
    }
    updateBoneTransforms();
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    auto it = bonesByName_.find(name);
    return it == bonesByName_.end() ? nullptr : it->second;
}

// All checks come before the first change, so a false result leaves the armature and the bone as
// they were. An empty parentName makes a root bone.
bool Armature::addBone(Bone* bone, const std::string& parentName) {
    if (!bone) return false;
    if (getBone(bone->getName())) {
        ELOGW(kTag, "armature %s already has a bone %s", getArmatureName().c_str(), bone->getName().c_str());
        return false;
    }
    Bone* parent = nullptr;
    if (!parentName.empty()) {
        parent = getBone(parentName);
        if (!parent) {
            ELOGW(kTag, "armature %s has no bone %s to hold %s", getArmatureName().c_str(), parentName.c_str(),
                  bone->getName().c_str());
            return false;
        }
    }
    if (bone->getParent()) {
        ELOGW(kTag, "bone %s already belongs to a node", bone->getName().c_str());
        return false;
    }
    // The links are set first so that they are in place when addChild and applyWorldTransform run.
    bone->armature_ = this;
    bone->parentBone_ = parent;
    bone->parentName_ = parentName;
    bones_.emplace_back(bone);
    bonesByName_.emplace(bone->getName(), bone);
    addChild(bone, bone->getPose().zOrder);
    bone->applyWorldTransform();
    return true;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) {
    // Holds a reference during the call, so the armature survives if something run by advance
    // releases the last other one.
    RefPtr<Armature> keep(this);
    animation_->advance(dt);
}

void Armature::updateBoneTransforms() {
    // addBone accepts only a parent that is already present, so each parent is handled before its
    // children.
    for (const auto& bone : bones_)
        bone->applyWorldTransform();
}

} // namespace engine
