/*
 * Looks up bones by name in an armature and derives their transform, position, picture name or a
 * matching sprite. The read-only queries build on one another: the sprite needs the picture name
 * and the world point, and both go back to findBone, which logs a miss. Only getBone can change
 * the armature.
 */
#include "framework/ArmatureHelper.h"

#include "engine/base/Log.h"
#include "engine/layout/Armature.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

constexpr const char* kTag = "ArmatureHelper";

const Bone* findBone(const Armature* armature, const std::string& boneName) {
    const Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    if (!bone) ELOGW(kTag, "no bone %s in the armature", boneName.c_str());
    return bone;
}

} // namespace

Bone* ArmatureHelper::getBone(Armature* armature, const std::string& boneName, const std::string& parentName) {
    if (!armature) {
        ELOGW(kTag, "getBone %s: no armature", boneName.c_str());
        return nullptr;
    }
    // An existing bone is returned as it is; parentName matters only for a new one.
    if (Bone* bone = armature->getBone(boneName)) return bone;
    RefPtr<Bone> bone = Bone::create(boneName);
    Bone* parent = armature->getBone(parentName);
    // An unknown parent would be refused; the bone then hangs from the armature itself.
    if (!armature->addBone(bone.get(), parent ? parentName : std::string())) return nullptr;
    if (parent) bone->setLocalZOrder(parent->getLocalZOrder());
    return bone.get();
}

BoneTransform ArmatureHelper::getBoneWorldInfo(const Armature* armature, const std::string& boneName) {
    const Bone* bone = findBone(armature, boneName);
    return bone ? bone->getWorldInfo() : BoneTransform{};
}

Vec2 ArmatureHelper::getBonePoint(const Armature* armature, const std::string& boneName) {
    return getBoneWorldInfo(armature, boneName).position;
}

Vec2 ArmatureHelper::getBoneWorlPoint(const Armature* armature, const std::string& boneName) {
    if (!armature) return Vec2::ZERO;
    // A missing bone yields (0, 0) from getBonePoint, so the result is then the armature's own
    // origin taken to world space.
    return armature->convertToWorldSpace(getBonePoint(armature, boneName));
}

std::string ArmatureHelper::getBoneName(const Armature* armature, const std::string& boneName) {
    const Bone* bone = findBone(armature, boneName);
    return bone ? bone->getDisplayName(0) : std::string();
}

RefPtr<Sprite> ArmatureHelper::getBoneSprite(const Armature* armature, const std::string& boneName) {
    std::string frameName = getBoneName(armature, boneName);
    if (frameName.empty()) return nullptr;
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(frameName);
    // The position is in world coordinates, so it fits only under a parent whose space matches the
    // world's.
    if (sprite) sprite->setPosition(getBoneWorlPoint(armature, boneName));
    return sprite;
}
