/*
 * Plays a short tone through the AudioEngine singleton and checks the outcome from two sides: the
 * recorder, which lists what was asked for, and the playing-state queries, which tell what came of
 * it. The two can differ, since a request that fails is still recorded. The fixture ends the
 * engine after each test, so event indexes and ids in a test refer to its own requests. Effects
 * are mostly looped, so they cannot run out by themselves before a check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "tests/support/TempDir.h"

using engine::AudioEngine;
using engine::AudioEvent;

namespace {

const std::string kTone = std::string(TOVANU_SOURCE_DIR) + "/tests/engine/audio/data/tone.mp3";

// Binary mode keeps every byte as given, which matters for contents holding zeros or newline
// values. The stream closes when the function returns, so the whole file is on disk before the
// engine opens it.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void TearDown() override { AudioEngine::end(); }
    // The engine is fetched on each call and no SetUp touches it, so a test can change the
    // environment before its first use. The no-device test depends on this.
    AudioEngine& audio() { return *AudioEngine::getInstance(); }
};

} // namespace

TEST_F(AudioEngineTest, RecorderKeepsPlayLoopStopPauseAllResumeAllInOrder) {
    audio().playBackgroundMusic(kTone);
    const uint32_t once = audio().playEffect(kTone);
    const uint32_t looped = audio().playEffect(kTone, true);
    audio().stopEffect(once);
    audio().pauseAllEffects();
    audio().pauseBackgroundMusic();
    audio().resumeAllEffects();
    audio().resumeBackgroundMusic();
    audio().stopEffect(looped);
    audio().stopBackgroundMusic();

    // Ten calls give ten lines. Music is written with "loop" although no loop argument was passed,
    // while an effect has it only when the second argument is true. The stop lines carry the ids
    // the engine returned, so they are built from those values and not fixed.
    const std::vector<std::string> expected = {
        "playMusic " + kTone + " loop",
        "playEffect " + kTone,
        "playEffect " + kTone + " loop",
        "stopEffect " + std::to_string(once),
        "pauseAllEffects",
        "pauseMusic",
        "resumeAllEffects",
        "resumeMusic",
        "stopEffect " + std::to_string(looped),
        "stopMusic",
    };
    EXPECT_EQ(audio().recorder().lines(), expected);
    // Zero is the id of a request that played nothing, so a real effect must never get it.
    EXPECT_NE(once, 0u);
    EXPECT_NE(looped, 0u);
    EXPECT_NE(once, looped);
    EXPECT_FALSE(audio().hasAudioDevice()) << "tests run on the dummy driver";
}

TEST_F(AudioEngineTest, PauseAllHoldsLoopingEffectsAndMusicUntilResumedOrStopped) {
    audio().playBackgroundMusic(kTone);
    const uint32_t looped = audio().playEffect(kTone, true);
    ASSERT_TRUE(audio().isEffectPlaying(looped));
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());

    audio().pauseAllEffects();
    audio().pauseBackgroundMusic();
    // The two queries treat a pause differently: a paused effect still counts as playing, paused
    // music does not.
    EXPECT_TRUE(audio().isEffectPlaying(looped)) << "a paused effect is held, not ended";
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    audio().resumeAllEffects();
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isEffectPlaying(looped));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    audio().stopAllEffects();
    EXPECT_FALSE(audio().isEffectPlaying(looped));
}

TEST_F(AudioEngineTest, MissingFileIsSilentWithALogLineAndIdZero) {
    engine::LogCapture log;
    const std::string missing = "/nonexistent/sound/none.mp3";

    EXPECT_EQ(audio().playEffect(missing), 0u);
    EXPECT_EQ(audio().playEffect(missing, true), 0u);
    audio().playBackgroundMusic(missing);
    audio().preloadEffect(missing);

    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Two effects, one music request and one preload each log the path at least once, hence four.
    // Only three of them count as plays, because a preload starts nothing.
    EXPECT_GE(log.count(missing), 4u);
    // The request is still recorded: tests see what the game asked for.
    EXPECT_EQ(audio().recorder().countPlays(missing), 3u);
    // Stopping "none" does nothing.
    audio().stopEffect(0);
    audio().pauseEffect(0);
    audio().resumeEffect(0);
    EXPECT_FALSE(audio().isEffectPlaying(0));
}

TEST_F(AudioEngineTest, IdsAfterStopAreDeadAndNeverHandedOutAgain) {
    const uint32_t first = audio().playEffect(kTone, true);
    const uint32_t second = audio().playEffect(kTone, true);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, first);

    audio().stopEffect(first);
    EXPECT_FALSE(audio().isEffectPlaying(first));
    EXPECT_TRUE(audio().isEffectPlaying(second)) << "stopping one id leaves the others";

    // Using the dead id again changes nothing.
    audio().stopEffect(first);
    // Resume and pause on a dead id must neither revive it nor reach the second effect, which is
    // still looping.
    audio().resumeEffect(first);
    audio().pauseEffect(first);
    EXPECT_FALSE(audio().isEffectPlaying(first));
    EXPECT_TRUE(audio().isEffectPlaying(second));

    const uint32_t third = audio().playEffect(kTone, true);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(audio().isEffectPlaying(third));
}

TEST_F(AudioEngineTest, CorruptMp3PlaysNothingAndLogs) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string noise(3000, '\0');
    // The formula gives the same bytes on each run: 13 for i = 0, then (7919 + 13) % 251 = 151 for
    // i = 1. The modulus keeps values within 0 to 250, so 0xFF, the byte an MPEG audio frame
    // header starts with, never occurs.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    // The length 10 is passed for the ID3 header because the literal holds zero bytes; without it
    // the string would end after four characters.
    const std::vector<Case> cases = {
        {"empty.mp3", ""},
        {"noise.mp3", noise},
        {"header_only.mp3", std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10) + "garbage"},
        {"text.mp3", "this is not a sound"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        writeFile(path, c.bytes);
        // A new capture for each case, so the count of at least two covers just this file: one
        // line from the effect, one from the music.
        engine::LogCapture log;
        EXPECT_EQ(audio().playEffect(path), 0u) << c.name;
        audio().playBackgroundMusic(path);
        EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << c.name;
        EXPECT_GE(log.count(path), 2u) << c.name;
    }
    // A good file still plays afterwards.
    EXPECT_NE(audio().playEffect(kTone), 0u);
}

TEST_F(AudioEngineTest, MusicIsOneTrackThatStopKeepsLoadedAndVolumeNeverStops) {
    audio().playBackgroundMusic(kTone);
    audio().setBackgroundMusicVolume(0.f);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "volume 0 is silence, not a stop";
    // Music volume is clamped to 1 at the top, so 1.5 reads back as 1.
    audio().setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);

    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "resume does not restart a stopped track";
    audio().playBackgroundMusic(kTone);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // A missing second track leaves no music playing.
    audio().playBackgroundMusic("/nonexistent/other.mp3");
    // The failed request still ends the tone that was playing before it.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectParametersAreRecordedAndAnyPitchOrPanPlays) {
    struct Case {
        float pitch, pan, gain;
    };
    // The last gain, 3, lies above 1 and must come back from the recorder as 3: requests are kept
    // as asked, unlike the clamped music volume.
    const Case cases[] = {{1.f, 0.f, 1.f}, {0.5f, -1.f, 0.2f}, {2.f, 1.f, 0.f}, {1.3f, 0.4f, 3.f}};
    for (const Case& c : cases) {
        const uint32_t id = audio().playEffect(kTone, true, c.pitch, c.pan, c.gain);
        EXPECT_TRUE(audio().isEffectPlaying(id)) << c.pitch;
        // The last event is the play just made, because the isEffectPlaying query in between
        // records nothing. The reference is used up before the next request, which could move or
        // drop the element.
        const AudioEvent& e = audio().recorder().events().back();
        EXPECT_EQ(e.id, id);
        EXPECT_FLOAT_EQ(e.pitch, c.pitch);
        EXPECT_FLOAT_EQ(e.pan, c.pan);
        EXPECT_FLOAT_EQ(e.gain, c.gain);
    }
    audio().setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.25f);
    audio().unloadEffect(kTone);
    // Event 0 is the first looped effect from the cases above, still playing until its file is
    // unloaded.
    EXPECT_FALSE(audio().isEffectPlaying(audio().recorder().events()[0].id)) << "unloading stops its effects";
}

TEST_F(AudioEngineTest, WithNoAudioDeviceAtAllTheRecorderStillWorks) {
    // Must come before the first audio() call, so that the engine meets the unknown driver when it
    // starts.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::LogCapture log;
    const uint32_t id = audio().playEffect(kTone, true);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    EXPECT_FALSE(audio().hasAudioDevice());
    EXPECT_TRUE(log.contains("no audio device"));
    audio().stopEffect(id);
    EXPECT_FALSE(audio().isEffectPlaying(id));
    EXPECT_EQ(audio().recorder().lines().back(), "stopEffect " + std::to_string(id));
}

TEST_F(AudioEngineTest, RelativeNamesResolveThroughTheSearchPaths) {
    // Root, search path and name join to tests/engine/audio/data/tone.mp3, the same file as kTone.
    engine::FileUtils::getInstance()->setAssetRoot(std::string(TOVANU_SOURCE_DIR) + "/tests/engine");
    engine::FileUtils::getInstance()->setSearchPaths({"audio/data"});
    const uint32_t id = audio().playEffect("tone.mp3", true);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    audio().playBackgroundMusic("tone.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().recorder().events().front().path, "tone.mp3") << "recorded as the game named it";
    // Drops the root and search paths set here, so they do not carry over into later tests.
    engine::FileUtils::destroyInstance();
}

TEST(AudioRecorderTest, ALongSessionStaysBoundedAndKeepsTheNewestRequestsInOrder) {
    engine::AudioRecorder recorder(100);
    for (uint32_t id = 1; id <= 1000; ++id) {
        AudioEvent e;
        e.kind = AudioEvent::Kind::StopEffect;
        e.id = id;
        recorder.record(e);
        ASSERT_LE(recorder.events().size(), 100u);
    }
    // Between 50 and 100 events may remain, which lets the recorder drop old events in blocks
    // instead of one at a time.
    ASSERT_GE(recorder.events().size(), 50u);
    // The last index must hold id 1000 and each earlier one a smaller id by one. With 100 events
    // left, index 0 holds 1000 - 99 = 901; with 50 left it holds 951.
    for (size_t i = 0; i < recorder.events().size(); ++i)
        EXPECT_EQ(recorder.events()[i].id, 1000 - (recorder.events().size() - 1 - i)) << "newest kept, in order";
    EXPECT_GE(AudioEngine::getInstance()->recorder().capacity(), 4096u) << "a test's requests all fit";
    // There is no fixture here, so the engine created by the line above is ended by hand.
    AudioEngine::end();
}
