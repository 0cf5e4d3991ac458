/*
 * Plays clips on SDL_mixer channels and hands out voice ids for them. Play converts the clip to
 * the device format, keeps the result with the clip, picks an idle channel and records the voice
 * in m_voices and m_channelOwner. The other voice calls go through Owns, which requires both
 * records to agree. A finished sound keeps its records until it is stopped or its channel is
 * reused. Open acquires the device and the destructor gives it back.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int InitialChannels = 8;

// A clip converted to the device's layout. The chunk only points at `bytes`, so freeing
// the chunk leaves them to this struct (and halts any channel still playing it).
struct MixerChunk {
    // The format the bytes were made for; Play converts again when the current device differs.
    PcmFormat device;
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    ~MixerChunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // The audio subsystem stays up until SDL_Quit: quitting it now waits for its
        // device-watching thread to wake (up to a tenth of a second on ALSA), a stall in
        // the middle of start-up on every machine without a sound device.
        return nullptr;
    }
    // Ogg support is a bonus: without the codec, .wav clips still play.
    Mix_Init(MIX_INIT_OGG);
    // The device may not run in exactly the format asked for, so the real one is read back and
    // used for all conversions.
    PcmFormat device;
    Uint16 format = 0;
    Mix_QuerySpec(&device.frequency, &format, &device.channels);
    device.format = format;
    auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(device));
    // Sized by the count the mixer reports; an owner of 0 means the channel has no voice.
    backend->m_channelOwner.assign(static_cast<size_t>(Mix_AllocateChannels(InitialChannels)), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Undoes Open in reverse order, after halting all channels (-1).
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the first idle channel, or grows the pool: with 8 busy channels it asks for 16 and
// returns 8, the first new one. The owner list is resized along with it so that channel numbers
// stay valid indexes. Returns -1 when the mixer grants no more.
int MixerAudioBackend::FreeChannel() {
    for (size_t i = 0; i < m_channelOwner.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    size_t before = m_channelOwner.size();
    size_t now = static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(std::max<size_t>(before * 2, InitialChannels))));
    m_channelOwner.resize(now, 0);
    return now > before ? static_cast<int>(before) : -1;
}

VoiceId MixerAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    // The clip stores an untyped pointer, so this cast relies on MixerChunk being the one type put
    // there.
    auto chunk = std::static_pointer_cast<MixerChunk>(clip.NativeData());
    if (!chunk || !(chunk->device == m_device)) {
        auto made = std::make_shared<MixerChunk>();
        made->device = m_device;
        std::string error;
        PcmFormat source{AUDIO_S16SYS, clip.channels(), clip.frequency()};
        if (!ConvertPcm(clip.data().data(), clip.data().size() * sizeof(int16_t), source, m_device, made->bytes, error)) {
            Log::Error("Sound '", clip.name(), "' cannot be played: ", error);
            return 0;
        }
        // A clip without samples counts as not playable, without a log line.
        if (made->bytes.empty()) return 0;
        // The chunk points into made->bytes without copying, so that vector must not be resized
        // while the chunk exists.
        made->chunk = Mix_QuickLoad_RAW(made->bytes.data(), static_cast<Uint32>(made->bytes.size()));
        if (!made->chunk) {
            Log::Error("Sound '", clip.name(), "' cannot be played: ", Mix_GetError());
            return 0;
        }
        // Stored only once the chunk is complete. An older chunk for another format is released
        // here unless someone else still holds it.
        clip.SetNativeData(made);
        chunk = made;
    }
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Error("Sound '", clip.name(), "' not played: no mixer channel free");
        return 0;
    }
    // The volume is set before the channel starts, so no sample goes out at full level.
    Mix_Volume(channel, MixVolume(volume));
    // The loop count is the number of repeats: -1 goes on forever, 0 plays once.
    if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0) {
        Log::Error("Sound '", clip.name(), "' not played: ", Mix_GetError());
        return 0;
    }
    // An idle channel can still list the voice that ended on it; erasing it keeps m_voices from
    // growing with each sound.
    if (VoiceId old = m_channelOwner[static_cast<size_t>(channel)]) m_voices.erase(old);
    VoiceId id = NextVoiceId();
    m_channelOwner[static_cast<size_t>(channel)] = id;
    m_voices[id] = {channel, volume};
    return id;
}

// Guards against stale ids: the voice must be recorded and its channel must still name it as
// owner. On false, out is left untouched.
bool MixerAudioBackend::Owns(VoiceId voice, const Voice*& out) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || m_channelOwner[static_cast<size_t>(it->second.channel)] != voice) return false;
    out = &it->second;
    return true;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    const Voice* v = nullptr;
    if (!Owns(voice, v)) return;
    Mix_HaltChannel(v->channel);
    m_channelOwner[static_cast<size_t>(v->channel)] = 0;
    // Comes last because v points into this map entry.
    m_voices.erase(voice);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    const Voice* v = nullptr;
    if (!Owns(voice, v)) return;
    Mix_Volume(v->channel, MixVolume(volume));
    // Keeps the unrounded value, which Volume() reports instead of the mixer's integer step.
    m_voices[voice].volume = volume;
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = nullptr;
    return Owns(voice, v) && Mix_Playing(v->channel);
}

float MixerAudioBackend::Volume(VoiceId voice) const {
    const Voice* v = nullptr;
    // A sound that has ended reads as 0 even while its record remains.
    return Owns(voice, v) && Mix_Playing(v->channel) ? v->volume : 0.0f;
}

bool MixerAudioBackend::Decode(const std::string& file, std::vector<int16_t>& samples, int& channels, int& frequency,
                               std::string& error) {
    PcmFormat device;
    Uint16 format = 0;
    // Mix_LoadWAV converts to the open device's format, so there must be one, and its format
    // describes the loaded bytes.
    if (Mix_QuerySpec(&device.frequency, &format, &device.channels) == 0) {
        error = "the SDL_mixer device is not open";
        return false;
    }
    device.format = format;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    std::vector<uint8_t> bytes;
    // Changes the sample encoding alone; the caller receives the device's channel count and rate,
    // not the file's.
    PcmFormat target{AUDIO_S16SYS, device.channels, device.frequency};
    bool ok = ConvertPcm(chunk->abuf, chunk->alen, device, target, bytes, error);
    // Released before the result is tested, so both outcomes free it.
    Mix_FreeChunk(chunk);
    if (!ok) return false;
    samples.resize(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    channels = device.channels;
    frequency = device.frequency;
    return true;
}

} // namespace eng
