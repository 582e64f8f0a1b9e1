# Warnings as errors on our own code only.
function(lh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 (Release) reports overlapping copies, overflows and uninitialised strings
  # inside the standard library's own string code that cannot happen; they stay warnings there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    foreach(flag restrict stringop-overflow maybe-uninitialized)
      target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-error=${flag}>)
    endforeach()
  endif()
  # The browser's clang warns of unused constants GCC lets pass; the desktop build judges those.
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-unused-const-variable)
  endif()
endfunction()

# lh_library(NAME SOURCES... DEPS ...): one engine or game module as its own library target.
function(lh_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  lh_warnings(${name})
endfunction()

# lh_test(NAME SOURCES... DEPS ...): a GoogleTest executable registered with CTest.
function(lh_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  lh_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;LH_TEST=1")
endfunction()

# Adds every module folder under DIR that has a CMakeLists.txt, so a new module only needs
# its own folder.
function(lh_add_modules dir)
  file(GLOB children RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()
