/*
 * Walks the libraries loaded in the process and re-opens those whose path contains a known GL
 * driver name, so that they stay mapped; without AddressSanitizer the function body is empty.
 */
#include "platform/window/GlDriverPin.h"
#include <dlfcn.h>
#include <link.h>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#define BUSGAME_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUSGAME_ASAN 1
#endif
#endif

void PinGlDriverLibraries() {
#ifdef BUSGAME_ASAN
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (std::string_view part :
                 {"libGL", "libEGL", "libGLX", "libglapi", "_dri.so", "libgallium", "libLLVM"})
                if (name.find(part) != std::string_view::npos) {
                    // Loading it again with NODELETE makes the mapping stay.
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            // Zero tells dl_iterate_phdr to go on to the next library; another value would end the
            // walk.
            return 0;
        },
        nullptr);
#endif
}
