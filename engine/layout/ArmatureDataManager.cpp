/*
 * Registers each armature description once and hands out its armatures by name. The first
 * registration reads and parses the file, then fills two maps: description to armature names and
 * atlases, and armature name to shared data. Later registrations only add atlases. Removal uses
 * the first map to find what to take out of the second and out of the sprite-frame cache.
 */
#include "engine/layout/ArmatureDataManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/ArmatureReader.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {
constexpr const char* kTag = "armature";
ArmatureDataManager* gInstance = nullptr;
} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    // Made on first use; after destroyInstance the next call makes a new, empty store.
    if (!gInstance) gInstance = new ArmatureDataManager();
    return gInstance;
}

void ArmatureDataManager::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& picture, const std::string& frameList,
                                              const std::string& description) {
    auto found = descriptions_.find(description);
    if (found == descriptions_.end()) {
        std::string text = FileUtils::getInstance()->getStringFromFile(description);
        if (text.empty()) {
            ELOGE(kTag, "armature description %s is missing or empty", description.c_str());
            return false;
        }
        auto file = ArmatureReader::parse(text, description);
        // Leaves before either map is touched, so a description that failed can be tried again.
        if (!file) return false;
        Description entry;
        for (auto& armature : file->armatures) {
            if (armatures_.count(armature.name))
                ELOGW(kTag, "armature %s of %s replaces an earlier one", armature.name.c_str(), description.c_str());
            // Copied because the armature is moved from below, after which its own name can't be
            // relied on.
            std::string name = armature.name;
            entry.armatureNames.push_back(name);
            armatures_[name] = std::make_shared<const ArmatureData>(std::move(armature));
        }
        found = descriptions_.emplace(description, std::move(entry)).first;
    }
    // Only when both are empty is there no atlas to add.
    if (picture.empty() && frameList.empty()) return true;
    auto& atlases = found->second.atlases;
    auto atlas = std::make_pair(picture, frameList);
    // Registering the same pair again succeeds without loading its frames a second time.
    if (std::find(atlases.begin(), atlases.end(), atlas) != atlases.end()) return true;
    atlases.push_back(atlas);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(frameList, picture);
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& description) {
    auto found = descriptions_.find(description);
    if (found == descriptions_.end()) return;
    for (const auto& name : found->second.armatureNames)
        armatures_.erase(name);
    for (const auto& atlas : found->second.atlases)
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(atlas.second);
    // Comes last, since it destroys the name and atlas lists the loops above walk.
    descriptions_.erase(found);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto found = armatures_.find(name);
    return found == armatures_.end() ? nullptr : found->second;
}

bool ArmatureDataManager::isDescriptionRegistered(const std::string& description) const {
    return descriptions_.count(description) != 0;
}

size_t ArmatureDataManager::getAtlasCount(const std::string& description) const {
    auto found = descriptions_.find(description);
    return found == descriptions_.end() ? 0 : found->second.atlases.size();
}

} // namespace engine
