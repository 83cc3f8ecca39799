// One libFuzzer binary per target; BUSGAME_FUZZ_ENTRY names its entry.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Fuzz::BUSGAME_FUZZ_ENTRY(data, size);
}
