#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/ButtonFeedback.h"

// Plays the game's short sound effects by name from a pool of audio sources under the
// manager's object. The pool grows while sounds overlap and sheds its idle players once
// it holds more than `emptySourceCount`. There is no mute here: the sound setting works
// through the master volume (eng::AudioListener).
//
// A player is busy while its component is enabled and idle while disabled; it is busy
// from the moment it is taken until the end of the first frame in which it no longer plays.
class AudioManager : public eng::Behaviour, public eng::ButtonFeedback {
public:
    static eng::Ref<AudioManager> Instance;

    // Clips assigned in the scene, known by their own names.
    std::vector<std::shared_ptr<eng::AudioClip>> audioClips;
    // Resource folder searched for names not in audioClipDic.
    std::string clipResourcePath = "AudioClip";
    // Pool size above which idle players are destroyed.
    int emptySourceCount = 3;
    // The template every pool player is copied from; made by Init.
    eng::Ref<eng::AudioSource> baseSource;
    // The pool, in order of creation.
    std::vector<eng::Ref<eng::AudioSource>> audioSourceList;
    // The scene's clips plus every clip found in the resources so far.
    std::map<std::string, std::shared_ptr<eng::AudioClip>> audioClipDic;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Plays the named clip once at the world origin, at volume 0..1.
    void PlaySound(const std::string& clipName, float volume);
    void PlaySound(const std::string& clipName, eng::Vector3 pos, float volume);
    // Does nothing without a clip.
    void PlaySound(const std::shared_ptr<eng::AudioClip>& clip, eng::Vector3 pos, float volume);
    // Plays the named clip in a loop and returns its player for the caller to stop; the
    // player goes back to the pool at the end of the frame it was stopped in. Empty when
    // there is no such clip.
    eng::Ref<eng::AudioSource> PlaySoundLoop(const std::string& clipName, float volume);
    eng::Ref<eng::AudioSource> PlaySoundLoop(const std::string& clipName, eng::Vector3 pos, float volume);
    // Bound to buttons in the interface.
    void PlayButtonSound();
    // Every click of a button plays the tap sound.
    void OnButtonClick() override { PlayButtonSound(); }

    // Destroys every idle player once the pool holds more than emptySourceCount.
    void DestroyEmptySource();
    // Makes baseSource and registers the scene's clips; called when the manager starts.
    void Init();

    static void Describe(eng::TypeBuilder<AudioManager>& t) {
        t.Base<eng::Behaviour>()
            .Field("audioClips", &AudioManager::audioClips)
            .Field("clipResourcePath", &AudioManager::clipResourcePath)
            .Field("emptySourceCount", &AudioManager::emptySourceCount)
            .Method("PlayButtonSound", &AudioManager::PlayButtonSound);
    }

private:
    std::shared_ptr<eng::AudioClip> FindClip(const std::string& clipName);
    eng::Ref<eng::AudioSource> Play(const std::shared_ptr<eng::AudioClip>& clip, eng::Vector3 pos, float volume, bool loop);
    eng::AudioSource* TakePlayer();
    eng::Routine WatchPlayer(eng::Ref<eng::AudioSource> player);
};
