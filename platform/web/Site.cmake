# The web page: quillmark.html (from shell.html), quillmark.js, quillmark.wasm and quillmark.data
# (the pack, preloaded into the browser's memory file system at /games/<pack>, as the program's
# default pack folder expects). Included from app/ for the browser build.
set(QUILLMARK_WEB_PACK "${CMAKE_SOURCE_DIR}/games/demo" CACHE PATH "Game pack the page preloads")
get_filename_component(_web_pack_name "${QUILLMARK_WEB_PACK}" NAME)
set_target_properties(quillmark PROPERTIES SUFFIX ".html")
target_link_options(quillmark PRIVATE
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=134217728"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # SDL's audio calls back through dynCall, and starts its audio context on the player's first
  # key, click or touch (browsers allow sound only after one) with autoResumeAudioContext.
  # (The names are read from a file: their '$' would not survive the build tool's shell.)
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/library-functions.json"
  "SHELL:-s MIN_WEBGL_VERSION=1"
  # Debian's emscripten cannot run its HTML minifier (it passes it a list for a file name).
  "SHELL:-s MINIFY_HTML=0"
  -lidbfs.js
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/platform/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/pre.js"
  "SHELL:--preload-file ${QUILLMARK_WEB_PACK}@/games/${_web_pack_name}")
set_property(TARGET quillmark APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/web/shell.html ${CMAKE_SOURCE_DIR}/platform/web/pre.js)
