/*
 * Groups resource paths under a key and later removes them from the armature and texture caches by
 * that key. Adding only notes a path and loads nothing.
 */
#include "framework/MemoryManager.h"

#include "engine/base/Log.h"
#include "engine/layout/ArmatureDataManager.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {
constexpr const char* kTag = "MemoryManager";
}

void MemoryManager::addArmaturePath(const std::string& path, const std::string& key) {
    ELOGD(kTag, "----%s", key.c_str());
    // The list for a key is made at its first use. Paths are not checked for duplicates, so one
    // added twice is also removed twice.
    armaturePaths[key].push_back(path);
}

void MemoryManager::addTexturePath(const std::string& path, const std::string& key) {
    texturePaths[key].push_back(path);
}

void MemoryManager::cleanArmature(const std::string& key) {
    ELOGD(kTag, "----%s", key.c_str());
    // Looked up with find, since indexing would create an empty list for an unknown key; such a
    // key is simply ignored.
    auto it = armaturePaths.find(key);
    if (it == armaturePaths.end()) return;
    for (const std::string& path : it->second) {
        ELOGD(kTag, "====remove Armature Data %s", path.c_str());
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(path);
    }
}

void MemoryManager::cleanTexture(const std::string& key) {
    auto it = texturePaths.find(key);
    if (it == texturePaths.end()) return;
    TextureCache* cache = TextureCache::getInstance();
    for (const std::string& path : it->second) {
        ELOGD(kTag, "====remove Texture Cache data %s", path.c_str());
        cache->removeTextureForKey(path);
    }
}

void MemoryManager::clean(const std::string& key) {
    cleanArmature(key);
    cleanTexture(key);
}
