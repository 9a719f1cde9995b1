#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/SingleTon.h"

// Remembers, under a key, the armature files and textures loaded for it, so that one call
// unloads them all. The lists only grow: a clean unloads what is listed and keeps the lists.
class MemoryManager : public SingleTon<MemoryManager> {
    friend class SingleTon<MemoryManager>;

public:
    ~MemoryManager() override = default;

    void addArmaturePath(const std::string& path, const std::string& key);
    void addTexturePath(const std::string& path, const std::string& key);

    void cleanArmature(const std::string& key);
    void cleanTexture(const std::string& key);
    void clean(const std::string& key);

    std::unordered_map<std::string, std::vector<std::string>> armaturePaths;
    std::unordered_map<std::string, std::vector<std::string>> texturePaths;

private:
    MemoryManager() = default;
};
