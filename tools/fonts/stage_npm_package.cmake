# cmake -P script: copies files out of a pinned npm package, checked against its hash.
#
#   -DWORK=<scratch folder> -DPACKAGE=<name@version> -DSHA256=<hash of the package tarball>
#   -DFILES=<paths inside the package, ;-separated> -DOUT_DIR=<folder for their copies>
#   [-DTARBALL=<a local copy of the tarball, for builds without the registry>]
#
# The tarball is checked against the pinned hash before anything in it is used; a
# tarball already in WORK with the right hash is reused, so rebuilds need no network.
# Each file lands in OUT_DIR under its own base name.
foreach(var WORK PACKAGE SHA256 FILES OUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stage_npm_package: ${var} not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK} ${OUT_DIR})
# npm names a scoped package's tarball @scope/name@1.0 as scope-name-1.0.tgz.
string(REGEX REPLACE "^@" "" tgz_name "${PACKAGE}")
string(REPLACE "/" "-" tgz_name "${tgz_name}")
string(REPLACE "@" "-" tgz_name "${tgz_name}")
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
    message(FATAL_ERROR "npm not found: needed once to fetch ${PACKAGE} (or pass a local copy of its tarball)")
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
set(patterns "")
foreach(f ${FILES})
  list(APPEND patterns package/${f})
endforeach()
file(ARCHIVE_EXTRACT INPUT ${tgz} DESTINATION ${unpacked} PATTERNS ${patterns})
foreach(f ${FILES})
  if(NOT EXISTS ${unpacked}/package/${f})
    message(FATAL_ERROR "${tgz} lacks ${f}")
  endif()
  get_filename_component(name ${f} NAME)
  file(COPY_FILE ${unpacked}/package/${f} ${OUT_DIR}/${name})
endforeach()
