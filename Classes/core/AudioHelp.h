#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/SingleTon.h"

// The game's one sound instance: background music, one-shot effects under "sound/", one looping
// effect at a time, named players for the shared sounds, and the sound and music switches.
class AudioHelp : public SingleTon<AudioHelp> {
    friend class SingleTon<AudioHelp>;

public:
    // Settings
    void switchMusic();
    void switchSound();
    void switchVolume();
    bool isMusicOpen() const { return musicOpen; }
    bool isSoundOpen() const { return soundOpen; }

    // Music
    void playBackGroundMusic(const char* name);
    void stopBackGroundMusic();
    void pauseBackGroundMusic();
    void resumeBackGroundMusic();

    // Effects
    void playEffect(const std::string& name);
    void stopEffect(const std::string& name);
    void playLoopEffect(const std::string& name);
    void stopLoopEffect();
    void pauseLoopEffect();
    void resumeLoopEffect();
    void stopAlleffect();
    void pauseEffect();
    void resumeEffect();
    std::string _getPath(const std::string& name) const;
    uint32_t _playEffect(const std::string& name);
    uint32_t _playLoopEffect(const std::string& name);

    // Scene effects
    void registerEffectScene(const std::string& sceneName);
    void removeEffectScene(const std::string& sceneName);
    void resetEffect();

    // Praise
    void _playEffectNiceWork();

    // Named players
    void playNextEffect();
    void playPreviousEffect();
    void playResetEffect();
    void playStartEffect();
    void playSelectedEffect();
    void playHomeEffect();
    void playDeleteEffect();
    void playAddEffect();
    void playCameraEffect();
    void playDrinkEffect();
    void stopDrinkEffect();
    void playSodaMachineEffect();
    void stopSodaMachineEffect();
    void playFryEffect();
    void stopFryEffect();
    // True when it started the voice; false while one is still kept.
    bool playFryBurnedEffect();
    void stopFryBurnedEffect();
    void playPourWaterEffect();
    void stopPourWaterEffect();
    void playPourMilkEffect();
    void playPourPowderEffect();
    void playMapButtonEffect();
    void playWrongEffect();
    void playRightEffect();
    void playBabyEatEffect();
    void playAddEggEffect();
    void playOKEffect();
    void playCutEffect();

    // Read-only views for the scenes' checks.
    uint32_t getLoopEffectId() const { return loopEffectId; }
    const std::map<std::string, uint32_t>& getEffectIds() const { return effectIds; }
    const std::vector<std::string>& getPlayedEffects() const { return playedEffects; }
    const std::vector<std::string>& getSceneEffects() const { return sceneEffects; }

private:
    AudioHelp();
    void applySwitchedVolumes();

    uint32_t loopEffectId = 0;
    std::string musicPath = "nomusic";
    bool musicOpen = true;
    bool soundOpen = true;
    std::map<std::string, uint32_t> effectIds;
    std::vector<std::string> playedEffects;
    std::vector<std::string> sceneEffects;
};
