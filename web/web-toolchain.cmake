# Settings of the browser build, read before anything is found. The
# libraries come from QUENLOW_WEB_PREFIX (scripts/build-web-deps.sh).
set(QUENLOW_WEB_PREFIX "" CACHE PATH "The prefix of the WebAssembly libraries")
if(NOT QUENLOW_WEB_PREFIX)
  message(FATAL_ERROR "-DQUENLOW_WEB_PREFIX=... (the output of scripts/build-web-deps.sh) is needed")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${QUENLOW_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${QUENLOW_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${QUENLOW_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# C++ exceptions are caught as natively (emscripten leaves them out unless
# asked).
add_compile_options(-fexceptions)
# WebAssembly's 128-bit vectors, which every current browser runs: the
# picture loops that the desktop's compiler vectorizes are vectorized here
# too (a fade's frame takes four times as long without).
add_compile_options(-msimd128)
add_link_options(-fexceptions)
# The header-only libraries, copied into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/web-headers)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${CMAKE_BINARY_DIR}/web-headers)
# Headers from the build machine's Debian packages, each folder alone (not
# all of /usr/include): the command line's and the state JSON's libraries,
# and FluidSynth's API, which the page's bridge implements.
set(QUENLOW_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
foreach(header /usr/include/CLI /usr/include/nlohmann /usr/include/fluidsynth /usr/include/fluidsynth.h)
  if(NOT EXISTS ${header})
    message(FATAL_ERROR "${header} is missing: scripts/install-deps.sh installs it")
  endif()
  file(COPY ${header} DESTINATION ${QUENLOW_WEB_HEADERS})
endforeach()
add_compile_options("SHELL:$<$<COMPILE_LANGUAGE:CXX>:-include ${CMAKE_CURRENT_LIST_DIR}/libcxx-compat.h>")
