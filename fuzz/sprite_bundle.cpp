// Fuzz target for the picture bundle reader: one input is a whole downloaded file. A bundle comes
// from a server, so the reader must refuse any archive that is not a plain list of pictures, and
// read what it takes without crashing, leaking or holding more than the cap, whatever the
// archive's directory claims. Every picture an accepted bundle names is read back (the entry's
// checksum and length are compared) and handed to a loader that decodes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Headless.h"
#include "game/shell/SpriteBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The cap is small, so an archive whose entries claim more is refused before anything is read.
    constexpr std::uint64_t kCap = 1 << 20;
    qm::MemoryImageLoader images;
    std::string error;
    auto bundle = qm::SpriteBundle::FromBytes(std::string(reinterpret_cast<const char*>(data), size), kCap, &images, error);
    if (!bundle) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const std::string& name : bundle->Names()) {
        std::string bytes;
        if (bundle->ReadEntry(name, bytes, error) && bytes.size() > kCap) std::abort();
        bundle->Find(name);
    }
    return 0;
}
