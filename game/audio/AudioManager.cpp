/*
 * Plays clips by name on pooled audio sources. A request goes through FindClip, which turns the
 * name into a clip, then Play, which takes a source from TakePlayer, sets it up and starts a
 * WatchPlayer routine for it. That routine marks the source idle when the sound ends and lets
 * DestroyEmptySource trim the pool. Init has to run before the first sound, because new sources
 * are copied from the template it makes.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ButtonFeedback.h"
#include "game/audio/GameSounds.h"

eng::Ref<AudioManager> AudioManager::Instance;

void AudioManager::Awake() {
    eng::Log::Info("[AudioManager] Awake");
    Instance = this;
    // Every button of the interface answers a tap with the tap sound.
    eng::ButtonFeedback::Set(this);
}

void AudioManager::Start() { Init(); }

void AudioManager::OnDestroy() {
    if (baseSource) eng::Destroy(baseSource->gameObject());
    // Cleared only if still this manager, so one that has since taken over Instance keeps its
    // place; the button feedback below follows the same rule.
    if (Instance.Get() == this) Instance = nullptr;
    if (eng::ButtonFeedback::Current() == this) eng::ButtonFeedback::Set(nullptr);
}

void AudioManager::Init() {
    eng::GameObject* base = eng::GameObject::Create("BaseAudioSource", transform());
    auto* source = base->AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(true);
    source->SetLoop(false);
    baseSource = source;
    // Empty slots are skipped, and of two clips with the same name the later one wins.
    for (auto& clip : audioClips)
        if (clip) audioClipDic[clip->name()] = clip;
}

void AudioManager::PlaySound(const std::string& clipName, float volume) { PlaySound(clipName, eng::Vector3(0, 0, 0), volume); }

void AudioManager::PlaySound(const std::string& clipName, eng::Vector3 pos, float volume) {
    PlaySound(FindClip(clipName), pos, volume);
}

void AudioManager::PlaySound(const std::shared_ptr<eng::AudioClip>& clip, eng::Vector3 pos, float volume) {
    if (!clip) return;
    Play(clip, pos, volume, false);
}

// The caller may use the returned player only until its sound stops; after that the pool can hand
// the same source to another sound.
eng::Ref<eng::AudioSource> AudioManager::PlaySoundLoop(const std::string& clipName, float volume) {
    return PlaySoundLoop(clipName, eng::Vector3(0, 0, 0), volume);
}

eng::Ref<eng::AudioSource> AudioManager::PlaySoundLoop(const std::string& clipName, eng::Vector3 pos, float volume) {
    auto clip = FindClip(clipName);
    if (!clip) return nullptr;
    return Play(clip, pos, volume, true);
}

void AudioManager::PlayButtonSound() { PlaySound(GameSounds::Tap, 1); }

// A clip found in the resources is kept in audioClipDic, so later requests skip the search. A
// failed name is not remembered: each request for it searches and logs again.
std::shared_ptr<eng::AudioClip> AudioManager::FindClip(const std::string& clipName) {
    if (auto it = audioClipDic.find(clipName); it != audioClipDic.end()) return it->second;
    eng::Log::Info("<color=blue> 未序列化该音效 </color>", clipName);
    if (clipResourcePath.empty()) {
        eng::Log::Info("<color=blue> 音效资源路径为空 </color>", clipName);
        return nullptr;
    }
    // With the default folder, "coin_land" becomes "AudioClip/coin_land".
    std::string path = clipResourcePath + "/" + clipName;
    // Looked up before loading so that a missing name logs this line alone, not the
    // engine's own "not found" as well.
    std::shared_ptr<eng::AudioClip> clip;
    if (!eng::Resources::Resolve(path, eng::AudioClip::FileExtensions()).empty()) clip = eng::Resources::Load<eng::AudioClip>(path);
    if (!clip) {
        eng::Log::Warning("<color=red> 音效资源加载失败 </color>", clipName);
        return nullptr;
    }
    audioClipDic[clipName] = clip;
    return clip;
}

eng::Ref<eng::AudioSource> AudioManager::Play(const std::shared_ptr<eng::AudioClip>& clip, eng::Vector3 pos, float volume,
                                              bool loop) {
    eng::AudioSource* player = TakePlayer();
    if (!player) return nullptr;
    // Position, loop, clip and volume are all set each time, since a reused player still carries
    // those of its previous sound.
    player->transform()->SetPosition(pos);
    player->SetLoop(loop);
    player->SetClip(clip);
    player->SetVolume(volume);
    player->Play();
    StartRoutine(WatchPlayer(player), "WatchPlayer");
    return player;
}

// Takes the first idle player in the list, passing over entries whose object is gone, and copies
// the template only when none is idle. Enabling the player here is what marks it as taken.
eng::AudioSource* AudioManager::TakePlayer() {
    for (auto& player : audioSourceList) {
        if (player && !player->enabled()) {
            player->SetEnabled(true);
            return player.Get();
        }
    }
    if (!baseSource) {
        eng::Log::Error("[AudioManager] no base sound player to copy; call Init first");
        return nullptr;
    }
    eng::AudioSource* copy = eng::Instantiate(baseSource.Get(), transform());
    // Only copies enter the list; the template stays out, so trimming cannot destroy it.
    audioSourceList.emplace_back(copy);
    return copy;
}

// Checks after each frame's rendering, so a sound that ended during the frame frees its
// player in that same frame.
eng::Routine AudioManager::WatchPlayer(eng::Ref<eng::AudioSource> player) {
    // One routine runs per sound. For a loop it keeps waiting until the caller stops the player or
    // the player is destroyed.
    while (true) {
        co_await eng::EndOfFrame();
        if (!player) break;
        if (!player->isPlaying()) {
            player->SetEnabled(false);
            break;
        }
    }
    // The player is already disabled here, so it can be among those destroyed. With a limit of 3
    // and five sounds overlapping, the first two to end lose their players (5 to 4, 4 to 3) and
    // the third stays idle in the pool.
    DestroyEmptySource();
}

void AudioManager::DestroyEmptySource() {
    if (static_cast<int>(audioSourceList.size()) <= emptySourceCount) return;
    std::erase_if(audioSourceList, [](const eng::Ref<eng::AudioSource>& player) {
        if (!player) return true;
        if (player->enabled()) return false;
        eng::Destroy(player->gameObject());
        return true;
    });
}
