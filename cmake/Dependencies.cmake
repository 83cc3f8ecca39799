# Every third-party library comes from Debian packages.
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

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
