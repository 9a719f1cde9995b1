/*
 * Drives the game's sound helper and reads the results back from the engine's volumes and from the
 * recorder, which keeps each audio call as an event. The helper mutes by volume, stores its
 * switches in the user defaults, and remembers voice ids so that a sound can be held once and
 * stopped later. Its state carries on from call to call within a test, so the order of the calls
 * is part of what is checked. Names go in without a folder and come out under "sound/".
 */
#include <string>
#include <vector>

#include "core/AudioHelp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "tests/game/core/GameFixture.h"

using engine::AudioEngine;
using engine::AudioEvent;

namespace {

class Sound : public GameFixture {
protected:
    // The stored switches are read when the helper is first made, so a test that wants its own
    // values must store them before its first call here.
    AudioHelp* help() { return SingleTon<AudioHelp>::getInstance(); }
    AudioEngine* audio() { return AudioEngine::getInstance(); }
    size_t plays(const std::string& path) { return recorder().countPlays(path); }
    // Recorded lines from `from` on, without the volume lines.
    std::vector<std::string> linesSince(size_t from) {
        std::vector<std::string> out;
        const auto& events = recorder().events();
        // A caller passes the event count it took before acting, so that index is the first new
        // event: with 3 noted and 5 recorded, events 3 and 4 are looked at.
        for (size_t i = from; i < events.size(); ++i)
            if (events[i].kind != AudioEvent::Kind::SetMusicVolume &&
                events[i].kind != AudioEvent::Kind::SetEffectsVolume)
                out.push_back(events[i].toString());
        return out;
    }
    uint32_t lastPlayId() {
        // Searches from the newest event back. The 0 returned when no effect was played also
        // stands for no voice in the helper, so callers check for it.
        for (auto it = recorder().events().rbegin(); it != recorder().events().rend(); ++it)
            if (it->kind == AudioEvent::Kind::PlayEffect) return it->id;
        return 0;
    }
};

TEST_F(Sound, FreshInstallPlaysMusicAtPointEightAndEffectsFull) {
    help();
    EXPECT_TRUE(help()->isMusicOpen());
    EXPECT_TRUE(help()->isSoundOpen());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
}

TEST_F(Sound, StoredSwitchesAreReadAtStartAndMusicStillStarts) {
    engine::UserDefault::getInstance()->setBoolForKey("isMusicOpen", false);
    engine::UserDefault::getInstance()->setBoolForKey("isSoundOpen", false);
    EXPECT_FALSE(help()->isMusicOpen());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    // A closed switch sets the volume to zero but does not hold back the track, so it is already
    // running when music is switched on again.
    help()->playBackGroundMusic("bgm1.mp3");
    EXPECT_EQ(plays("sound/bgm1.mp3"), 1u);
}

TEST_F(Sound, SwitchingIsSavedAndComesBackAtHalfVolume) {
    help()->switchMusic();
    EXPECT_FALSE(help()->isMusicOpen());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
    help()->switchMusic();
    // Switching back on gives 0.5, not the 0.8 of a fresh install.
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    help()->switchSound();
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    // Flushed at once: a fresh read of the store sees the switches.
    engine::UserDefault::destroyInstance();
    // Each default is the opposite of the expected value, so a key that was never saved fails the
    // check instead of passing by luck.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("isMusicOpen", false));
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isSoundOpen", true));

    // Both switches are flipped, not set alike: from music on and sound off they change places.
    help()->switchVolume(); // music off, sound on
    EXPECT_FALSE(help()->isMusicOpen());
    EXPECT_TRUE(help()->isSoundOpen());
}

// Each switch is in the store's file as soon as it is thrown, not only when the store is let go.
TEST_F(Sound, EverySwitchIsOnDiskAtOnce) {
    struct Case {
        void (AudioHelp::*flip)();
        bool musicAfter, soundAfter;
    } cases[] = {
        {&AudioHelp::switchSound, true, false},
        {&AudioHelp::switchMusic, false, false},
        {&AudioHelp::switchSound, false, true},
        {&AudioHelp::switchVolume, true, false},
    };
    // The cases form one sequence and each starts from the state the last one left. From both
    // open, sound closes, music closes, sound opens, then both flip to music open and sound
    // closed. Reordering them would break the expected values.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.musicAfter << ", sound " << c.soundAfter);
        (help()->*c.flip)();
        // Parses the file itself, because the store in memory would show the new value even if it
        // had not been written.
        const engine::ValueMap onDisk =
            engine::FileUtils::getInstance()->getValueMapFromFile(engine::UserDefault::getInstance()->getFilePath());
        // An absent switch reads as open, as the game reads it.
        auto stored = [&](const char* key) {
            auto it = onDisk.find(key);
            return it == onDisk.end() ? std::string("true") : it->second.asString();
        };
        EXPECT_EQ(stored("isMusicOpen"), c.musicAfter ? "true" : "false");
        EXPECT_EQ(stored("isSoundOpen"), c.soundAfter ? "true" : "false");
    }
}

TEST_F(Sound, TheSameTrackKeepsPlayingAndAnotherReplacesIt) {
    // Taken before the first call, so events recorded earlier in the setup stay out of the
    // comparison.
    size_t start = recorder().events().size();
    help()->playBackGroundMusic("bgm1.mp3");
    help()->playBackGroundMusic("bgm1.mp3");
    // Asking for the same track twice adds no event; a different one stops the old track before it
    // starts.
    help()->playBackGroundMusic("bgm_make.mp3");
    EXPECT_EQ(linesSince(start), (std::vector<std::string>{"playMusic sound/bgm1.mp3 loop", "stopMusic",
                                                           "playMusic sound/bgm_make.mp3 loop"}));
}

TEST_F(Sound, OneLoopingEffectAtATime) {
    help()->playLoopEffect("grill.mp3");
    ASSERT_NE(help()->getLoopEffectId(), 0u);
    // The slot is still held by the grill, so this request is dropped, neither queued nor swapped
    // in.
    help()->playLoopEffect("stir.mp3");
    EXPECT_EQ(plays("sound/stir.mp3"), 0u);
    uint32_t grill = help()->getLoopEffectId();
    EXPECT_TRUE(audio()->isEffectPlaying(grill));

    help()->stopLoopEffect();
    EXPECT_FALSE(audio()->isEffectPlaying(grill));
    // An id of 0 marks the slot as free, which is what lets the next loop start further down.
    EXPECT_EQ(help()->getLoopEffectId(), 0u);
    help()->stopLoopEffect(); // nothing held: no second stop
    EXPECT_EQ(recorder().count(AudioEvent::Kind::StopEffect), 1u);

    help()->playLoopEffect("stir.mp3");
    EXPECT_EQ(plays("sound/stir.mp3"), 1u);
    EXPECT_EQ(recorder().events().back().toString(), "playEffect sound/stir.mp3 loop");
}

TEST_F(Sound, GuardedPlayersHoldTheirSoundUntilStopped) {
    // It says whether it started, so the caller stops only a voice it began.
    EXPECT_TRUE(help()->playFryBurnedEffect());
    EXPECT_FALSE(help()->playFryBurnedEffect());
    EXPECT_EQ(plays("sound/vo_burned.mp3"), 1u);
    help()->stopFryBurnedEffect();
    EXPECT_TRUE(help()->playFryBurnedEffect());
    EXPECT_EQ(plays("sound/vo_burned.mp3"), 2u);

    // The fry sound loops in its own slot, beside the loop slot.
    help()->playLoopEffect("fry.mp3");
    help()->playFryEffect();
    help()->playFryEffect();
    // One play comes from the loop slot and one from the first playFryEffect; the second call
    // finds its slot taken and adds none.
    EXPECT_EQ(plays("sound/fry.mp3"), 2u);
    help()->stopFryEffect();
    // The same file is playing in both slots, so this shows that the stop went by voice id and not
    // by name.
    EXPECT_NE(help()->getLoopEffectId(), 0u);
    EXPECT_TRUE(audio()->isEffectPlaying(help()->getLoopEffectId()));

    help()->playDrinkEffect();
    help()->playDrinkEffect();
    EXPECT_EQ(plays("sound/basic/drink.mp3"), 1u);
    EXPECT_EQ(recorder().events().back().toString(), "playEffect sound/basic/drink.mp3 loop");
    help()->stopDrinkEffect();
    // The repeated stop must leave the slot usable, so that the next play counts as the second.
    help()->stopDrinkEffect();
    help()->playDrinkEffect();
    EXPECT_EQ(plays("sound/basic/drink.mp3"), 2u);
}

TEST_F(Sound, NamedPlayersPlayTheirFiles) {
    struct Case {
        void (AudioHelp::*player)();
        const char* path;
    } cases[] = {
        {&AudioHelp::playNextEffect, "sound/basic/next.mp3"},
        {&AudioHelp::playPreviousEffect, "sound/basic/previous.mp3"},
        {&AudioHelp::playResetEffect, "sound/basic/reset.mp3"},
        {&AudioHelp::playStartEffect, "sound/basic/start.mp3"},
        {&AudioHelp::playSelectedEffect, "sound/basic/select.mp3"},
        {&AudioHelp::playCameraEffect, "sound/basic/camera.mp3"},
        {&AudioHelp::playPourMilkEffect, "sound/add_water.mp3"},
        {&AudioHelp::playPourPowderEffect, "sound/add_powder.mp3"},
        {&AudioHelp::playCutEffect, "sound/cut.mp3"},
    };
    for (const Case& c : cases) {
        (help()->*c.player)();
        // Comparing the whole line also checks the loop flag: a looping play would end in " loop",
        // as the drink sound's does.
        EXPECT_EQ(recorder().events().back().toString(), std::string("playEffect ") + c.path);
    }
    // None of them counts as a played effect of the scene.
    EXPECT_TRUE(help()->getPlayedEffects().empty());
}

TEST_F(Sound, StopEffectStopsTheLastOneOfThatName) {
    help()->playEffect("done.mp3");
    help()->playEffect("done.mp3");
    uint32_t second = lastPlayId();
    ASSERT_NE(second, 0u);
    // The map keeps one id for each name, so the second play has replaced the first and a stop by
    // name reaches the newer voice.
    EXPECT_EQ(help()->getEffectIds().at("done.mp3"), second);
    help()->stopEffect("done.mp3");
    EXPECT_EQ(recorder().events().back().toString(), "stopEffect " + std::to_string(second));
    // The entry stays in the map with id 0 after the stop, so at() still finds it and a second
    // stop has nothing to act on.
    EXPECT_EQ(help()->getEffectIds().at("done.mp3"), 0u);
    size_t before = recorder().events().size();
    help()->stopEffect("done.mp3");
    help()->stopEffect("never_played.mp3");
    EXPECT_EQ(recorder().events().size(), before);
}

TEST_F(Sound, SceneEffectsAreRegisteredStoppedAndReset) {
    help()->playEffect("cut.mp3");
    help()->playEffect("done.mp3");
    // Registering hands the names played so far to the scene's list and empties the played list,
    // ready for the next scene.
    help()->registerEffectScene("step");
    EXPECT_EQ(help()->getSceneEffects(), (std::vector<std::string>{"cut.mp3", "done.mp3"}));
    EXPECT_TRUE(help()->getPlayedEffects().empty());
    help()->registerEffectScene("next"); // nothing played since: the list stays
    EXPECT_EQ(help()->getSceneEffects().size(), 2u);

    // The name given does not choose the sounds: both effects of the list are stopped although no
    // scene was registered as "whatever".
    help()->removeEffectScene("whatever");
    EXPECT_EQ(recorder().count(AudioEvent::Kind::StopEffect), 2u);
    help()->resetEffect();
    EXPECT_TRUE(help()->getSceneEffects().empty());
}

TEST_F(Sound, PauseAndResumeTakeEffectsThenMusic) {
    help()->playBackGroundMusic("bgm1.mp3");
    size_t start = recorder().events().size();
    help()->pauseEffect();
    help()->resumeEffect();
    EXPECT_EQ(linesSince(start),
              (std::vector<std::string>{"pauseAllEffects", "pauseMusic", "resumeAllEffects", "resumeMusic"}));
}

TEST_F(Sound, PraiseIsMostlyNiceWorkAndOtherwiseWellDone) {
    // A fixed seed makes the draws the same in each run, so the share below cannot fail by chance
    // now and then.
    engine::Random::shared().seed(7);
    const int draws = 2000;
    for (int i = 0; i < draws; ++i)
        help()->_playEffectNiceWork();
    size_t nice = plays("sound/vo_nice_work.mp3");
    size_t well = plays("sound/vo_well_done.mp3");
    EXPECT_EQ(nice + well, static_cast<size_t>(draws));
    // In 2000 draws the band from 0.65 to 0.73 allows 1300 to 1460 plays of the first voice.
    EXPECT_NEAR(static_cast<double>(nice) / draws, 0.69, 0.04);
    EXPECT_EQ(plays("sound/vo_done.mp3"), 0u);
}

} // namespace
