# The browser build, with Debian's Emscripten (cmake --preset web). Every
# library it links is built by scripts/web-deps from Debian's source packages
# into the build folder, once; header-only ones are the installed Debian
# packages' headers. What the browser itself gives (WebGL 2, OpenAL, fetch,
# IndexedDB) needs no library at all, and no Emscripten port is ever used.
set(WOOFDEN_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Where scripts/web-deps builds the browser build's libraries")
execute_process(COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-deps" "${WOOFDEN_WEB_DEPS}" RESULT_VARIABLE deps_result)
if(NOT deps_result EQUAL 0)
  message(FATAL_ERROR "scripts/web-deps could not build the browser build's libraries (see above).")
endif()
set(prefix "${WOOFDEN_WEB_DEPS}/prefix")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${prefix}/include")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE "${prefix}/include")

# The physics and cloud modules look these up the same way as on the desktop.
set(SQLite3_INCLUDE_DIR "${prefix}/include" CACHE PATH "" FORCE)
set(SQLite3_LIBRARY "${prefix}/lib/libsqlite3.a" CACHE FILEPATH "" FORCE)
file(MAKE_DIRECTORY "${prefix}/lib/pkgconfig")
file(WRITE "${prefix}/lib/pkgconfig/bullet.pc"
  "Name: bullet\nDescription: Bullet built for the browser by scripts/web-deps\nVersion: 3\n"
  "Cflags: -I${prefix}/include/bullet\nLibs: ${prefix}/lib/libBulletDynamics.a ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a\n")
set(ENV{PKG_CONFIG_LIBDIR} "${prefix}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Stand-ins for what the browser's toolchain lacks (each file says what), then
# the header-only Debian libraries.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")
include_directories(SYSTEM "${prefix}/include")
# The game's loaders report bad input through exceptions they catch; the
# coroutines hand over to each other with tail calls.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
set(WOOFDEN_WINDOW_LIBS "")
set(WOOFDEN_HTTP_LIBS "")
# Emscripten's JavaScript passes need Debian's node-acorn, which a Node.js
# from elsewhere does not look for in Debian's folder.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
