#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// A fuzz target is one function from bytes to nothing that must never crash, hang or trip
// a sanitizer, whatever the bytes. BT_FUZZ_TARGET(name) defines it; built for libFuzzer
// (BT_LIBFUZZER) it is the program's LLVMFuzzerTestOneInput, otherwise it joins
// fuzz::Targets() by name, so the test suite can run every corpus file through it.
namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

inline std::map<std::string, Entry>& Targets() {
    static std::map<std::string, Entry> targets;
    return targets;
}

struct Registration {
    Registration(const char* name, Entry entry) { Targets()[name] = entry; }
};

// Stops the run at once: a property the target checks does not hold.
[[noreturn]] void Fail(const std::string& what);

// A headless engine that lives for the whole run, with the game's types registered and the
// game's assets as the resource root, for targets that read what needs the game around it.
void EnsureGameWorld();

} // namespace fuzz

#ifdef BT_LIBFUZZER
#define BT_FUZZ_TARGET(name)                                                                          \
    static int name##_Entry(const std::uint8_t* data, std::size_t size);                              \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {               \
        return name##_Entry(data, size);                                                             \
    }                                                                                                 \
    static int name##_Entry(const std::uint8_t* data, std::size_t size)
#else
#define BT_FUZZ_TARGET(name)                                                                          \
    static int name##_Entry(const std::uint8_t* data, std::size_t size);                              \
    static const fuzz::Registration name##_Registration(#name, &name##_Entry);                        \
    static int name##_Entry(const std::uint8_t* data, std::size_t size)
#endif
