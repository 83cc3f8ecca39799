# Cross build for 64-bit ARM (the phones' CPU) on a Debian host with Debian's
# cross compiler and the arm64 libraries installed side by side (multiarch:
# /usr/lib/aarch64-linux-gnu), as scripts/check-arm64.sh sets up. Header-only
# libraries (glm, json, stb) come from the host's /usr/include, which both
# architectures share.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# Libraries and their CMake configs are found under lib/aarch64-linux-gnu
# (CMAKE_LIBRARY_ARCHITECTURE); programs (cmake, bash, python) are the host's.

# Test binaries and build-time tools (the icon drawer) run under user-mode
# emulation. -L names the root the emulator takes the arm64 loader from. With
# multiarch that is "/": /lib/ld-linux-aarch64.so.1 comes with libc6:arm64,
# the C library the arm64 packages load. The cross compiler's own copy in
# /usr/aarch64-linux-gnu is another glibc build; its loader with the
# multiarch libc.so hangs at the first thread a program starts.
set(BUSGAME_ARM64_SYSROOT / CACHE PATH "The root the emulator loads arm64 programs from")
find_program(BUSGAME_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(BUSGAME_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BUSGAME_QEMU_AARCH64} -L ${BUSGAME_ARM64_SYSROOT})
endif()
