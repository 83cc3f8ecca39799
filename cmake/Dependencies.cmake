# Every third-party library comes from Debian packages.
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(Threads REQUIRED)
# GL: desktop builds load GL 3.3 core or GLES 3.0 through epoxy; a mobile
# build links the GLES 3 library alone (libGLESv2 on Debian, GLESv3 in the NDK).
add_library(busgame_gl INTERFACE)
if(BUSGAME_MOBILE)
  find_path(GLES3_INCLUDE_DIR GLES3/gl3.h REQUIRED)
  find_library(GLES3_LIBRARY NAMES GLESv3 GLESv2 REQUIRED)
  target_include_directories(busgame_gl SYSTEM INTERFACE ${GLES3_INCLUDE_DIR})
  target_link_libraries(busgame_gl INTERFACE ${GLES3_LIBRARY})
  target_compile_definitions(busgame_gl INTERFACE BUSGAME_GLES_ONLY)
else()
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  target_link_libraries(busgame_gl INTERFACE PkgConfig::EPOXY)
endif()
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
# Text: shaping, direction, glyphs.
pkg_check_modules(TEXT REQUIRED IMPORTED_TARGET harfbuzz fribidi freetype2)

find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(busgame_stb INTERFACE)
target_include_directories(busgame_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# Recast/Detour ship neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(busgame_recast INTERFACE)
target_include_directories(busgame_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  target_link_libraries(busgame_recast INTERFACE ${RECAST_${lib}_LIBRARY})
endforeach()

if(BUSGAME_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(BUSGAME_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
