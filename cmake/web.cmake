# The browser build's libraries: the wasm builds of SDL2 (with SDL2_ttf, SDL2_image, SDL2_mixer),
# freetype, Bullet, SQLite and zlib that scripts/web_deps makes, under LH_WEB_PREFIX, as the same
# targets the desktop build finds through pkg-config and CMake packages. GL comes from
# emscripten's own GLES 3 headers (WebGL 2); HTTP from emscripten_fetch; no threads.
set(LH_WEB_PREFIX "$ENV{HOME}/.cache/lullaby-web/prefix" CACHE PATH "Prefix of the wasm libraries")
if(NOT EXISTS ${LH_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "${LH_WEB_PREFIX} has no wasm libraries; run scripts/web")
endif()
set(inc ${LH_WEB_PREFIX}/include)
set(lib ${LH_WEB_PREFIX}/lib)

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${inc})
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${inc})
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${inc}
  INTERFACE_LINK_LIBRARIES ${lib}/libsqlite3.a)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${inc}/SDL2;${inc}"
  INTERFACE_LINK_LIBRARIES
    "${lib}/libSDL2_ttf.a;${lib}/libfreetype.a;${lib}/libSDL2_image.a;${lib}/libSDL2_mixer.a;${lib}/libSDL2.a")
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${inc}
  INTERFACE_LINK_LIBRARIES ${lib}/libz.a)
# OpenAL is emscripten's own, onto WebAudio.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${inc}
  INTERFACE_LINK_OPTIONS -lopenal)
set(BULLET_INCLUDE_DIRS ${inc}/bullet)
set(BULLET_LIBRARIES ${lib}/libBulletDynamics.a ${lib}/libBulletCollision.a ${lib}/libLinearMath.a)

# Emscripten's clang 14 has the coroutine library only as <experimental/coroutine> and no wasm
# tail calls, so routines hand over without symmetric transfer (engine/core/coroutine.h).
add_compile_definitions(LH_NO_SYMMETRIC_TRANSFER=1 LH_NO_THREADS=1 LH_NO_SHARED_FILE_MAPS=1)
add_compile_options(-Wno-deprecated-experimental-coroutine)
