# The browser build (emcmake, from scripts/build-web.sh): the same program, compiled to
# WebAssembly against libraries that scripts/web-deps.sh built into QUILLMARK_WEB_PREFIX.
#
# Exceptions are on (the program catches them: command-line errors, a thread that cannot start);
# threads are off, so the page needs no cross-origin isolation and any static server serves it,
# and the platform layer falls back to doing on the main thread what it would do on a thread.
set(QUILLMARK_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for WebAssembly")
if(NOT QUILLMARK_WEB_PREFIX)
  message(FATAL_ERROR "QUILLMARK_WEB_PREFIX is not set; build with scripts/build-web.sh")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${QUILLMARK_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${QUILLMARK_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${QUILLMARK_WEB_PREFIX}/lib/pkgconfig:${QUILLMARK_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# A routine that ends hands control straight to the one awaiting it (symmetric transfer), which
# the compiler emits as a guaranteed tail call: WebAssembly's tail calls (Chromium 112, Firefox
# 121, Safari 18.2 and later).
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/compat)
