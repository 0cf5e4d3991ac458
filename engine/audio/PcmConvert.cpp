/*
 * Lets SDL plan a change of sample format, channel count and rate, then runs it inside the output
 * vector.
 */
#include "engine/audio/PcmConvert.h"

#include <cstring>
#include <limits>

namespace eng {

bool ConvertPcm(const void* data, size_t bytes, PcmFormat from, PcmFormat to, std::vector<uint8_t>& out, std::string& error) {
    // The cap of about 134 million bytes keeps the length within the int that SDL takes.
    if (bytes > static_cast<size_t>(std::numeric_limits<int>::max() / 16)) {
        error = "sound data too long";
        return false;
    }
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, from.format, static_cast<Uint8>(from.channels), from.frequency, to.format,
                                  static_cast<Uint8>(to.channels), to.frequency);
    if (built < 0) {
        error = SDL_GetError();
        return false;
    }
    // Zero means the two layouts need no conversion, so the bytes are copied as they are.
    if (built == 0) {
        out.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
        return true;
    }
    // SDL converts in place and needs room for the largest intermediate step.
    cvt.len = static_cast<int>(bytes);
    out.assign(bytes * static_cast<size_t>(cvt.len_mult), 0);
    if (bytes > 0) std::memcpy(out.data(), data, bytes);
    cvt.buf = out.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The buffer was sized by len_mult for the largest step; len_cvt is the length of the finished
    // data.
    out.resize(static_cast<size_t>(cvt.len_cvt));
    return true;
}

} // namespace eng
