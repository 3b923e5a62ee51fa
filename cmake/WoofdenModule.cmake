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
  woofden_register_module(${target})
endfunction()

# woofden_register_module(<target>)
# Makes the calling folder of src/ the home of <target>: an include of a file
# below it is a use of <target>, and <target>'s own files are checked.
function(woofden_register_module target)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY WOOFDEN_MODULES ${target})
  set_target_properties(${target} PROPERTIES WOOFDEN_FOLDER "${folder}")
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
  set_property(GLOBAL APPEND PROPERTY WOOFDEN_TEST_PROGRAMS ${target})
  set_target_properties(${target} PROPERTIES WOOFDEN_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}" WOOFDEN_LIBS "${ARG_LIBS}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "WOOFDEN_ASSETS=${WOOFDEN_SOURCE_ASSETS}")
endfunction()

# The modules a target links, directly or through them, among the registered ones.
function(woofden_linked_modules target transitive out)
  get_property(modules GLOBAL PROPERTY WOOFDEN_MODULES)
  set(found "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(links ${current} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(link IN_LIST modules AND NOT link IN_LIST found)
        list(APPEND found ${link})
        if(transitive)
          list(APPEND pending ${link})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One check of a target's includes, run by the build before the target itself
# (cmake/CheckIncludes.cmake says what it checks).
function(woofden_add_include_check target files allowed linked local)
  get_property(modules GLOBAL PROPERTY WOOFDEN_MODULES)
  set(folders "")
  foreach(module IN LISTS modules)
    get_target_property(folder ${module} WOOFDEN_FOLDER)
    list(APPEND folders "${folder}=${module}")
  endforeach()
  set(dir "${PROJECT_BINARY_DIR}/include-checks")
  set(manifest "${dir}/${target}.cmake")
  set(stamp "${dir}/${target}.stamp")
  file(WRITE "${manifest}.new"
    "set(CHECK_TARGET ${target})\n"
    "set(CHECK_FILES \"${files}\")\n"
    "set(CHECK_FOLDERS \"${folders}\")\n"
    "set(CHECK_ALLOWED \"${allowed}\")\n"
    "set(CHECK_LINKED \"${linked}\")\n"
    "set(CHECK_LOCAL \"${local}\")\n"
    "set(CHECK_STAMP \"${stamp}\")\n")
  # Rewritten only when it changes, so that a configure alone does not rerun every check.
  file(COPY_FILE "${manifest}.new" "${manifest}" ONLY_IF_DIFFERENT)
  file(REMOVE "${manifest}.new")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DMANIFEST=${manifest}" -P "${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake"
    DEPENDS ${files} "${manifest}" "${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake"
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_includes)
endfunction()

# woofden_check_includes(): after every module and test program is defined.
# A module may include itself and what it links directly, and must use all of
# that; a test program may include what it links and what those bring, and
# must use every library it names.
function(woofden_check_includes)
  get_property(modules GLOBAL PROPERTY WOOFDEN_MODULES)
  set(folders "")
  foreach(module IN LISTS modules)
    get_target_property(folder ${module} WOOFDEN_FOLDER)
    list(APPEND folders "${folder}")
  endforeach()
  foreach(module IN LISTS modules)
    get_target_property(folder ${module} WOOFDEN_FOLDER)
    set(root "${PROJECT_SOURCE_DIR}/src/${folder}")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${root}/*.h" "${root}/*.cpp")
    # A module folder inside another (none today but platform's) belongs to its own module.
    foreach(other IN LISTS folders)
      if(NOT other STREQUAL folder AND other MATCHES "^${folder}/")
        list(FILTER files EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${other}/")
      endif()
    endforeach()
    woofden_linked_modules(${module} FALSE linked)
    woofden_add_include_check(${module} "${files}" "${module};${linked}" "${linked}" "")
  endforeach()

  get_property(programs GLOBAL PROPERTY WOOFDEN_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    get_target_property(folder ${program} WOOFDEN_FOLDER)
    get_target_property(sources ${program} SOURCES)
    file(GLOB headers CONFIGURE_DEPENDS "${folder}/*.h")
    set(files "")
    foreach(file IN LISTS sources headers)
      cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${folder}")
      list(APPEND files "${file}")
    endforeach()
    list(REMOVE_DUPLICATES files)
    woofden_linked_modules(${program} TRUE reachable)
    get_target_property(libs ${program} WOOFDEN_LIBS)
    set(named "")
    foreach(lib IN LISTS libs)
      if(lib IN_LIST modules)
        list(APPEND named ${lib})
      endif()
    endforeach()
    woofden_add_include_check(${program} "${files}" "${reachable}" "${named}" "${PROJECT_SOURCE_DIR}/tests")
  endforeach()
endfunction()

# woofden_never_reaches(<target> <module>): <target> must not link <module>,
# not even through another module, so that the dependency between them runs
# one way only; the configure fails, naming the way round, if it does.
function(woofden_never_reaches target module)
  if(NOT TARGET ${target})
    return()
  endif()
  woofden_linked_modules(${target} TRUE reachable)
  if(NOT module IN_LIST reachable)
    return()
  endif()
  set(way "")
  foreach(link IN LISTS reachable)
    woofden_linked_modules(${link} TRUE through)
    if(link STREQUAL module OR module IN_LIST through)
      get_target_property(direct ${target} LINK_LIBRARIES)
      if(link IN_LIST direct)
        list(APPEND way ${link})
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "${target} reaches ${module} (through ${way}), but the dependency must run from ${module} "
                      "to ${target} only: report through an interface or event that ${module}'s side connects.")
endfunction()
