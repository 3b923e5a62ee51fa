# Each module of src/ is its own library, linking only what it uses, so that a
# wrong-way dependency fails at link time instead of creeping in.
# g++ 12 at -O2 and above reports a -Wrestrict overlap inside std::string's own
# concatenation (a known false positive of that release), so that one is off.
set(WOOFDEN_WARNINGS -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND WOOFDEN_WARNINGS -Wno-restrict)
endif()
if(EMSCRIPTEN)
  # The desktop compilers hold the line on warnings; the browser's clang only
  # reports them, so that a warning only it knows never stops the build. It
  # finds the coroutine traits in std::experimental (cmake/web/include/coroutine).
  list(APPEND WOOFDEN_WARNINGS -Wno-error -Wno-deprecated-experimental-coroutine)
endif()

# A facility's browser backend lives beside its desktop one as Browser*.cpp:
# the browser build compiles those instead of the files a module names NATIVE.
# woofden_platform_sources(<out-var> [NATIVE <files...>])
function(woofden_platform_sources out)
  cmake_parse_arguments(ARG "" "" "NATIVE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB browser CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Browser*.cpp")
  if(EMSCRIPTEN)
    foreach(file IN LISTS ARG_NATIVE)
      list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    endforeach()
  elseif(browser)
    list(REMOVE_ITEM sources ${browser})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# woofden_module(<target> [DEPS <targets...>] [NATIVE <files...>])
# Builds every .cpp of the calling folder into a static library <target>.
function(woofden_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;NATIVE" ${ARGN})
  woofden_platform_sources(sources NATIVE ${ARG_NATIVE})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${target} PRIVATE ${WOOFDEN_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# woofden_tests(<name> [LIBS <targets...>])
# Builds every .cpp of the calling folder into one GoogleTest program and registers its cases with CTest.
function(woofden_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(target test_${name})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_compile_options(${target} PRIVATE ${WOOFDEN_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} woofden_testsupport GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "WOOFDEN_ASSETS=${WOOFDEN_SOURCE_ASSETS}")
endfunction()
