/*
 * Checks that the memory manager unloads the textures and armatures registered under a key, and
 * nothing else. Cases register paths, load the assets themselves, call one of the clean methods,
 * then look at the caches and the captured log. Registering and loading are separate steps: the
 * manager keeps only lists of paths, and these lists survive a clean, so assets loaded again can
 * be cleaned again with the same key.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PeripheryTest.h"
#include "engine/base/Log.h"
#include "engine/layout/ArmatureDataManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "framework/MemoryManager.h"

using namespace engine;

namespace {

constexpr const char* kArmature = "loading/loading.ExportJson";

class MemoryManagerTest : public PeripheryTest {
protected:
    // The lines of one kind, in order, with their prefix cut off.
    static std::vector<std::string> removals(const LogCapture& log, const std::string& prefix) {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the message, so a line that merely
        // contains the prefix is not picked up.
        for (const auto& line : log.lines())
            if (line.message.rfind(prefix, 0) == 0) out.push_back(line.message.substr(prefix.size()));
        return out;
    }
    static bool loaded(const std::string& path) {
        return TextureCache::getInstance()->getTextureForKey(path) != nullptr;
    }
    static void loadArmature() {
        // Both picture and plist pairs are registered under the same export file, so removing that
        // one path has to release the two of them.
        ArmatureDataManager* store = ArmatureDataManager::getInstance();
        ASSERT_TRUE(store->addArmatureFileInfo("loading/loading0.png", "loading/loading0.plist", kArmature));
        ASSERT_TRUE(store->addArmatureFileInfo("loading/loading1.png", "loading/loading1.plist", kArmature));
    }

    // This is the shared instance, not one made for each test. The cases use different keys, so
    // their lists do not mix.
    MemoryManager& memory = *SingleTon<MemoryManager>::getInstance();
};

TEST_F(MemoryManagerTest, CleanRemovesTexturesInOrderAndAgainOnEveryClean) {
    std::string a = writePicture("a.png", 4, 4), b = writePicture("b.png", 4, 4),
                other = writePicture("other.png", 4, 4);
    memory.addTexturePath(b, "step");
    memory.addTexturePath(a, "step");
    // b is registered twice on purpose: duplicates are kept, so the log shows b, a, b, and the
    // second removal of b finds it already gone.
    memory.addTexturePath(b, "step");
    memory.addTexturePath(other, "elsewhere");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const std::string& path : {a, b, other})
            ASSERT_TRUE(TextureCache::getInstance()->addImage(path));
        // The capture starts after loading and is new in each round, so it holds only the lines of
        // this clean.
        LogCapture log;
        memory.cleanTexture("step");
        EXPECT_EQ(removals(log, "====remove Texture Cache data "), (std::vector<std::string>{b, a, b}));
        EXPECT_FALSE(loaded(a));
        EXPECT_FALSE(loaded(b));
        EXPECT_TRUE(loaded(other)) << "another key's texture stays";
    }
    EXPECT_EQ(memory.texturePaths["step"].size(), 3u) << "cleaning keeps the lists";
}

TEST_F(MemoryManagerTest, ArmatureAndTextureListsAreSeparate) {
    std::string texture = writePicture("t.png", 4, 4);
    loadArmature();
    ASSERT_TRUE(TextureCache::getInstance()->addImage(texture));
    memory.addArmaturePath(kArmature, "loading");
    memory.addTexturePath(texture, "loading");

    memory.cleanTexture("loading");
    EXPECT_FALSE(loaded(texture));
    EXPECT_TRUE(ArmatureDataManager::getInstance()->isDescriptionRegistered(kArmature));

    // The texture was unloaded just above, so it is loaded again to show that cleanArmature()
    // leaves it alone under the same key.
    ASSERT_TRUE(TextureCache::getInstance()->addImage(texture));
    memory.cleanArmature("loading");
    EXPECT_FALSE(ArmatureDataManager::getInstance()->isDescriptionRegistered(kArmature));
    EXPECT_FALSE(ArmatureDataManager::getInstance()->getArmatureData("loading"));
    EXPECT_TRUE(loaded(texture));
}

TEST_F(MemoryManagerTest, CleanUnloadsArmatureThenTexturesOfTheKey) {
    std::string texture = writePicture("t.png", 4, 4);
    memory.addArmaturePath(kArmature, "scene");
    memory.addTexturePath(texture, "scene");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        loadArmature();
        ASSERT_TRUE(TextureCache::getInstance()->addImage(texture));
        // Without this check, the frame's absence after the clean could simply mean that it was
        // never loaded.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("pot_body.png"));
        LogCapture log;
        memory.clean("scene");
        // Exactly three lines are expected: the key, the armature and the texture. Dropping the
        // armature's atlases adds no line of its own.
        ASSERT_EQ(log.lines().size(), 3u);
        EXPECT_EQ(log.lines()[0].message, "----scene");
        EXPECT_EQ(log.lines()[1].message, std::string("====remove Armature Data ") + kArmature);
        EXPECT_EQ(log.lines()[2].message, "====remove Texture Cache data " + texture);
        EXPECT_FALSE(ArmatureDataManager::getInstance()->isDescriptionRegistered(kArmature));
        EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("pot_body.png")) << "its atlases go too";
        EXPECT_FALSE(loaded(texture));
    }
}

TEST_F(MemoryManagerTest, UnknownKeyUnloadsNothing) {
    std::string texture = writePicture("t.png", 4, 4);
    ASSERT_TRUE(TextureCache::getInstance()->addImage(texture));
    LogCapture log;
    memory.clean("never added");
    // The key is still logged, but no removal line follows it.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].message, "----never added");
    EXPECT_TRUE(loaded(texture));
}

} // namespace
