# The browser build's page: woofden.html with its .js, .wasm and .data (the
# assets and the font packed at /assets and at the font's Debian path).
set(page "${PROJECT_SOURCE_DIR}/src/app/browser")
set(font "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf")
if(NOT EXISTS "${font}")
  message(FATAL_ERROR "${font} is missing; install the Debian package fonts-comfortaa.")
endif()
# The page is ours as it stands (Debian's Emscripten cannot minify a page of its own making).
set_target_properties(woofden PROPERTIES SUFFIX ".js")
set_property(TARGET woofden APPEND PROPERTY LINK_DEPENDS "${page}/storage.js")
add_custom_command(TARGET woofden POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${page}/woofden.html" "${PROJECT_BINARY_DIR}/woofden.html")
target_link_options(woofden PRIVATE
  "SHELL:--pre-js ${page}/storage.js"
  "SHELL:--preload-file ${WOOFDEN_SOURCE_ASSETS}@/assets"
  "SHELL:--preload-file ${font}@${font}"
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=256MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sEXPORTED_FUNCTIONS=_main,_woofden_leaving,_woofden_query
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -sENVIRONMENT=web -sEXIT_RUNTIME=0)
