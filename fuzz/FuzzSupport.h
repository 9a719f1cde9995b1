#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

// Drops the engine's log lines (every input logs why it is refused); TOVANU_FUZZ_LOG=1 keeps them.
void quietLogs();

// A folder of this process under the temporary folder, removed at exit; ends in "/".
const std::string& scratchFolder();

// Writes the input to `name` in the scratch folder, replacing what was there; its full path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);

// The asset pack named by TOVANU_FUZZ_ASSETS (scripts/fuzz sets it), ending in "/"; the scratch
// folder when it is not set.
std::string assetPack();

// A headless GL view in the director, for loaders that make textures; stops the run when none
// can be made (no GL ES 3 context).
void installHeadlessView();

// Stops the run as a finding (libFuzzer saves the input) when a loader broke a promise of its own.
void check(bool condition, const char* what);

} // namespace fuzz_support
