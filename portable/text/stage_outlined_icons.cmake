# cmake -P script: stages the outlined Material icon font (and its licence) from the npm
# package that carries it as WOFF2, decompressed to TrueType with Debian's woff2 tools.
#
#   -DWORK=<scratch folder> -DFONT_OUT=<.ttf to write> -DLICENSE_OUT=<.txt to write>
#   -DPACKAGE=<name@version> -DSHA256=<hash of the package tarball>
#   [-DTARBALL=<a local copy of the tarball, for builds without the registry>]
#
# The tarball is checked against the pinned hash before anything in it is used; a
# tarball already in WORK with the right hash is reused, so rebuilds need no network.
foreach(var WORK FONT_OUT LICENSE_OUT PACKAGE SHA256)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stage_outlined_icons: ${var} not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "@" "-" tgz_name "${PACKAGE}")
set(tgz ${WORK}/${tgz_name}.tgz)

function(hash_ok file result)
  set(${result} FALSE PARENT_SCOPE)
  if(EXISTS ${file})
    file(SHA256 ${file} actual)
    if(actual STREQUAL SHA256)
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

if(TARBALL)
  hash_ok(${TARBALL} given)
  if(NOT given)
    message(FATAL_ERROR "${TARBALL}: SHA-256 differs from the pinned ${SHA256}; refusing to use it")
  endif()
  file(COPY_FILE ${TARBALL} ${tgz})
endif()
hash_ok(${tgz} have)
if(NOT have)
  find_program(NPM npm)
  if(NOT NPM)
    message(FATAL_ERROR "npm not found: needed once to fetch ${PACKAGE} (or pass KV_OUTLINED_ICONS_TARBALL)")
  endif()
  # A private npm cache inside the build tree: nothing is installed or cached globally.
  execute_process(
    COMMAND ${NPM} pack ${PACKAGE} --pack-destination ${WORK} --cache ${WORK}/npm-cache --ignore-scripts
            --no-audit --no-fund --loglevel=error
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "npm pack ${PACKAGE} failed (${rc})")
  endif()
  hash_ok(${tgz} have)
  if(NOT have)
    message(FATAL_ERROR "${tgz}: SHA-256 differs from the pinned ${SHA256}; refusing to use it")
  endif()
endif()

set(unpacked ${WORK}/unpacked)
file(REMOVE_RECURSE ${unpacked})
file(ARCHIVE_EXTRACT INPUT ${tgz} DESTINATION ${unpacked}
     PATTERNS package/iconfont/material-icons-outlined.woff2 package/LICENSE)
set(woff2 ${unpacked}/package/iconfont/material-icons-outlined.woff2)
if(NOT EXISTS ${woff2} OR NOT EXISTS ${unpacked}/package/LICENSE)
  message(FATAL_ERROR "${tgz} lacks the outlined icon font or its licence")
endif()

find_program(WOFF2_DECOMPRESS woff2_decompress)
if(NOT WOFF2_DECOMPRESS)
  message(FATAL_ERROR "woff2_decompress not found: install Debian's woff2")
endif()
execute_process(COMMAND ${WOFF2_DECOMPRESS} ${woff2} RESULT_VARIABLE rc)
set(ttf ${unpacked}/package/iconfont/material-icons-outlined.ttf)
if(NOT rc EQUAL 0 OR NOT EXISTS ${ttf})
  message(FATAL_ERROR "woff2_decompress failed on ${woff2}")
endif()
file(COPY_FILE ${ttf} ${FONT_OUT})
file(COPY_FILE ${unpacked}/package/LICENSE ${LICENSE_OUT})
