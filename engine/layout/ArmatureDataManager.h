#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout/ArmatureData.h"

namespace engine {

// The store of armature descriptions and their atlases. A description may be registered once
// per atlas: it is read the first time, and each new atlas only adds its frames to the
// sprite-frame cache. Armatures made from the store keep their data alive after a removal.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // `picture` and `frameList` may be empty (no atlas). False, with a log line, when the
    // description is missing or malformed; nothing is registered then.
    bool addArmatureFileInfo(const std::string& picture, const std::string& frameList, const std::string& description);
    // Drops the description's armatures and the frames of the atlases registered with it.
    void removeArmatureFileInfo(const std::string& description);

    // Null when no registered description holds that armature.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isDescriptionRegistered(const std::string& description) const;
    size_t getAtlasCount(const std::string& description) const;

private:
    ArmatureDataManager() = default;

    struct Description {
        std::vector<std::string> armatureNames;
        std::vector<std::pair<std::string, std::string>> atlases;
    };
    std::map<std::string, Description> descriptions_;
    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
};

} // namespace engine
