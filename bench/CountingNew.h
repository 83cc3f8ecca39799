#pragma once
// Counts every heap allocation made through operator new, from the game's
// code and the C++ libraries it calls. Include in one source file of a
// benchmark program only: it replaces the program's global operator new.
//
// The software GL driver compiles shader variants with a C++ compiler
// library (LLVM) when a draw first needs one, through the same operator new.
// With SortOutDriver on, an allocation made below a call into the GL
// driver's libraries is counted apart (Driver()), so Count() is what the
// game's own code asked for.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <execinfo.h>
#include <link.h>
#include <new>
#include <string_view>

namespace CountingNew {
inline std::atomic<long> allocations{0}, driverAllocations{0};
inline std::atomic<bool> sortingOut{false};
struct Range {
    uintptr_t lo, hi;
};
inline Range driverCode[64];
inline int driverRanges = 0;

inline long Count() {
    return allocations.load(std::memory_order_relaxed);
}
inline long Driver() {
    return driverAllocations.load(std::memory_order_relaxed);
}

// True when a caller up the stack runs code of the GL driver.
inline bool CalledFromDriver() {
    void* frames[96];
    const int n = backtrace(frames, 96);
    for (int i = 0; i < n; ++i) {
        const auto pc = reinterpret_cast<uintptr_t>(frames[i]);
        for (int r = 0; r < driverRanges; ++r)
            if (pc >= driverCode[r].lo && pc < driverCode[r].hi) return true;
    }
    return false;
}

// While on (set once the GL context is made, its driver loaded),
// allocations made inside the driver are counted apart; each allocation then
// walks the stack, so it is on for the measured frames only.
inline void SortOutDriver(bool on) {
    if (!on) {
        sortingOut.store(false);
        return;
    }
    // Looked up on each start: a new GL context may load the driver afresh,
    // elsewhere.
    driverRanges = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            bool driver = false;
            for (std::string_view part :
                 {"libLLVM", "_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa", "libglapi"})
                driver = driver || name.find(part) != std::string_view::npos;
            if (!driver) return 0;
            for (int i = 0; i < info->dlpi_phnum && driverRanges < 64; ++i) {
                const ElfW(Phdr)& p = info->dlpi_phdr[i];
                if (p.p_type != PT_LOAD || !(p.p_flags & PF_X)) continue;
                const uintptr_t lo = info->dlpi_addr + p.p_vaddr;
                driverCode[driverRanges++] = {lo, lo + p.p_memsz};
            }
            return 0;
        },
        nullptr);
    void* warm[1];
    backtrace(warm, 1); // loads the unwinder now, not inside a counted frame
    sortingOut.store(true);
}
} // namespace CountingNew

// The replaced deletes pair with this malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (CountingNew::sortingOut.load(std::memory_order_relaxed) && CountingNew::CalledFromDriver())
        CountingNew::driverAllocations.fetch_add(1, std::memory_order_relaxed);
    else
        CountingNew::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
