/*
 * Plays music and effects through the audio engine and keeps the ids needed to stop them later.
 * Effects started by name go into a map of ids and a list for the current scene, while the loop
 * and the guarded named players hold their own id, with 0 meaning free. Many short sounds drop
 * their id and simply run out. At a scene change registerEffectScene must come before
 * removeEffectScene, since the first fills the list that the second stops.
 */
#include "core/AudioHelp.h"

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/files/UserDefault.h"

namespace {

constexpr const char* kTag = "AudioHelp";
constexpr const char* kSoundKey = "isSoundOpen";
constexpr const char* kMusicKey = "isMusicOpen";

// Ids of the guarded named players, 0 while their sound is not held.
uint32_t drinkEffectId = 0;
uint32_t fryEffectId = 0;
uint32_t fryBurnedEffectId = 0;
uint32_t pourWaterEffectId = 0;
uint32_t sodaMachineEffectId = 0;

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

uint32_t playDirect(const char* path, bool loop = false) { return audio()->playEffect(path, loop, 1.0f, 0.0f, 1.0f); }

// Takes the id by reference so that the caller's variable is cleared too, which lets its player
// start again. With 0 held the engine is not called, so a repeated stop does nothing.
void stopHeld(uint32_t& id) {
    if (id == 0) return;
    audio()->stopEffect(id);
    id = 0;
}

} // namespace

AudioHelp::AudioHelp() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // A setting that was not saved yet counts as on. Open music starts at 0.8 here; the switches
    // later apply 0.5.
    soundOpen = settings->getBoolForKey(kSoundKey, true);
    musicOpen = settings->getBoolForKey(kMusicKey, true);
    audio()->setBackgroundMusicVolume(musicOpen ? 0.8f : 0.0f);
    audio()->setEffectsVolume(soundOpen ? 1.0f : 0.0f);
}

// Off means volume 0, not stopped: the music runs on silently, and play calls still reach the
// engine while sound is off.
void AudioHelp::applySwitchedVolumes() {
    audio()->setBackgroundMusicVolume(musicOpen ? 0.5f : 0.0f);
    audio()->setEffectsVolume(soundOpen ? 1.0f : 0.0f);
}

void AudioHelp::switchMusic() {
    musicOpen = !musicOpen;
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey(kMusicKey, musicOpen);
    // Flushed at once so that the choice does not depend on a later save.
    settings->flush();
    applySwitchedVolumes();
}

void AudioHelp::switchSound() {
    soundOpen = !soundOpen;
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey(kSoundKey, soundOpen);
    settings->flush();
    applySwitchedVolumes();
}

// Flips each flag by itself rather than setting both alike: music on with sound off becomes music
// off with sound on.
void AudioHelp::switchVolume() {
    switchMusic();
    switchSound();
}

void AudioHelp::playBackGroundMusic(const char* name) {
    // A null name is read as an empty one, because a std::string cannot be built from null. The
    // starting value "nomusic" lacks the "sound/" prefix, so it equals no path made here and the
    // first request gets past the check below.
    std::string path = _getPath(name ? name : "");
    // The same track keeps playing without a restart.
    if (path == musicPath) return;
    musicPath = path;
    if (audio()->isBackgroundMusicPlaying()) audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic(path, true);
}

void AudioHelp::stopBackGroundMusic() { audio()->stopBackgroundMusic(); }

void AudioHelp::pauseBackGroundMusic() { audio()->pauseBackgroundMusic(); }

void AudioHelp::resumeBackGroundMusic() { audio()->resumeBackgroundMusic(); }

void AudioHelp::playEffect(const std::string& name) {
    uint32_t id = _playEffect(name);
    ELOGD(kTag, "=%s==%s==%d", __PRETTY_FUNCTION__, name.c_str(), static_cast<int>(id));
    // One id is kept for a name, so playing it again while it still sounds replaces the id and
    // stopEffect then reaches the newer play. The list below takes the name again each time.
    effectIds[name] = id;
    ELOGD(kTag, "===%s==", std::to_string(effectIds[name]).c_str());
    playedEffects.push_back(name);
}

void AudioHelp::stopEffect(const std::string& name) {
    auto it = effectIds.find(name);
    if (it == effectIds.end()) return;
    uint32_t id = it->second;
    ELOGD(kTag, "=%s==%s==%d", __PRETTY_FUNCTION__, name.c_str(), static_cast<int>(id));
    if (id != 0) {
        audio()->stopEffect(id);
        // The entry stays in the map with 0, so a second stop of the same name finds nothing to
        // do.
        it->second = 0;
    }
}

void AudioHelp::playLoopEffect(const std::string& name) {
    // One loop at a time: a step that wants another loop stops the first.
    if (loopEffectId != 0) return;
    loopEffectId = _playLoopEffect(name);
}

void AudioHelp::stopLoopEffect() {
    if (loopEffectId == 0) return;
    audio()->stopEffect(loopEffectId);
    loopEffectId = 0;
}

void AudioHelp::pauseLoopEffect() {
    if (loopEffectId != 0) audio()->pauseEffect(loopEffectId);
}

void AudioHelp::resumeLoopEffect() {
    if (loopEffectId != 0) audio()->resumeEffect(loopEffectId);
}

// Clears no kept id: the loop and the guarded players hold theirs until their own stop calls.
void AudioHelp::stopAlleffect() { audio()->stopAllEffects(); }

void AudioHelp::pauseEffect() {
    // Pauses effects and music together and leaves the ids alone, so a paused loop can still be
    // stopped by its own call.
    audio()->pauseAllEffects();
    audio()->pauseBackgroundMusic();
}

void AudioHelp::resumeEffect() {
    audio()->resumeAllEffects();
    audio()->resumeBackgroundMusic();
}

std::string AudioHelp::_getPath(const std::string& name) const { return "sound/" + name; }

// Hands the id to the caller without recording it, so a sound started directly through here is
// unknown to stopEffect and to the scene lists.
uint32_t AudioHelp::_playEffect(const std::string& name) {
    ELOGD(kTag, "========Volume=====%f=======", audio()->getEffectsVolume());
    return audio()->playEffect(_getPath(name), false, 1.0f, 0.0f, 1.0f);
}

uint32_t AudioHelp::_playLoopEffect(const std::string& name) {
    return audio()->playEffect(_getPath(name), true, 1.0f, 0.0f, 1.0f);
}

void AudioHelp::registerEffectScene(const std::string& sceneName) {
    ELOGD(kTag, "===%s", sceneName.c_str());
    // Hands the names over to sceneEffects and starts a new list: after playing a and b,
    // sceneEffects is a, b and playedEffects is empty. If nothing was played since the last call,
    // the older sceneEffects is kept. The scene name is just logged.
    if (!playedEffects.empty()) sceneEffects = playedEffects;
    playedEffects.clear();
}

void AudioHelp::removeEffectScene(const std::string& /*sceneName*/) {
    // Stops by name, through the current id, so a name played again since it was registered is
    // stopped as well. Duplicates do no harm: the first stop sets the id to 0.
    for (const std::string& name : sceneEffects)
        stopEffect(name);
}

void AudioHelp::resetEffect() { sceneEffects.clear(); }

void AudioHelp::_playEffectNiceWork() {
    uint32_t r = static_cast<uint32_t>(engine::Random::shared().nextInt(0, 0x7fffffff)) % 100;
    // r lies between 0 and 99; 31 to 99 choose the first voice, about 69 in 100, and 0 to 30 the
    // second.
    if (r > 30)
        playEffect("vo_nice_work.mp3");
    else
        playEffect("vo_well_done.mp3");
}

void AudioHelp::playNextEffect() { playDirect("sound/basic/next.mp3"); }

void AudioHelp::playPreviousEffect() { playDirect("sound/basic/previous.mp3"); }

void AudioHelp::playResetEffect() { playDirect("sound/basic/reset.mp3"); }

void AudioHelp::playStartEffect() { playDirect("sound/basic/start.mp3"); }

void AudioHelp::playSelectedEffect() { playDirect("sound/basic/select.mp3"); }

void AudioHelp::playHomeEffect() { playDirect("sound/basic/select.mp3"); }

void AudioHelp::playDeleteEffect() { playDirect("sound/basic/delete.mp3"); }

void AudioHelp::playAddEffect() { playDirect("sound/basic/add.mp3"); }

void AudioHelp::playCameraEffect() { playDirect("sound/basic/camera.mp3"); }

void AudioHelp::playDrinkEffect() {
    // Without this check a second call would start another loop and overwrite the id of the first,
    // which could then no longer be stopped through it.
    if (drinkEffectId > 0) return;
    drinkEffectId = playDirect("sound/basic/drink.mp3", true);
}

void AudioHelp::stopDrinkEffect() {
    audio()->stopEffect(drinkEffectId);
    drinkEffectId = 0;
}

void AudioHelp::playSodaMachineEffect() {
    if (sodaMachineEffectId != 0) return;
    sodaMachineEffectId = playDirect("sound/soda2.mp3", true);
}

void AudioHelp::stopSodaMachineEffect() { stopHeld(sodaMachineEffectId); }

void AudioHelp::playFryEffect() {
    if (fryEffectId != 0) return;
    fryEffectId = _playLoopEffect("fry.mp3");
}

void AudioHelp::stopFryEffect() { stopHeld(fryEffectId); }

bool AudioHelp::playFryBurnedEffect() {
    // Held until stopped, even after the voice has ended, so it says it once.
    if (fryBurnedEffectId != 0) return false;
    fryBurnedEffectId = _playEffect("vo_burned.mp3");
    return true;
}

void AudioHelp::stopFryBurnedEffect() { stopHeld(fryBurnedEffectId); }

void AudioHelp::playPourWaterEffect() {
    // The sound does not loop, yet its id stays held after it has run out, so the next pour is
    // silent until stopPourWaterEffect clears it.
    if (pourWaterEffectId != 0) return;
    pourWaterEffectId = _playEffect("add_water.mp3");
}

void AudioHelp::stopPourWaterEffect() { stopHeld(pourWaterEffectId); }

// Uses the same sound as the water but keeps no id, so repeated calls can overlap.
void AudioHelp::playPourMilkEffect() { _playEffect("add_water.mp3"); }

void AudioHelp::playPourPowderEffect() { _playEffect("add_powder.mp3"); }

void AudioHelp::playMapButtonEffect() { _playEffect("button.mp3"); }

void AudioHelp::playWrongEffect() { _playEffect("puzzle_wrong.mp3"); }

void AudioHelp::playRightEffect() { _playEffect("puzzle_right.mp3"); }

void AudioHelp::playBabyEatEffect() { _playEffect("baby_eat.mp3"); }

void AudioHelp::playAddEggEffect() { _playEffect("add_egg.mp3"); }

void AudioHelp::playOKEffect() { _playEffect("corndogOK.mp3"); }

void AudioHelp::playCutEffect() { _playEffect("cut.mp3"); }
