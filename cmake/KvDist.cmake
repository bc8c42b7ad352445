# The shippable folder <dist>/<name>/ and its zip, assembled after the Windows build:
#   <name>/<program>.exe, the engine and component DLLs, data/ (the staged data directory)
#   <name>-<version>-win64.zip holding that folder
# <dist> is KV_DIST_DIR (dist/ in the source tree unless set otherwise). kv_dist() sets
# KV_DIST_FOLDER, KV_DIST_ZIP_FILE and KV_DIST_VERSION (0.1.0+1) in the caller.
#
# kv_dist(NAME <folder> PROGRAM <exe target> LIBRARIES <DLL targets...> DEPENDS <targets...>)
# adds the target `dist`, which is everything running the program needs: `cmake --build
# --preset windows --target dist` builds nothing else (no test, no setup program).
#
# The assembly is this file run as a script (through <build>/dist/assemble.cmake, which sets
# the inputs; KV_DIST_ROOT and KV_DIST_STATE may be given to assemble elsewhere). It copies
# only what changed, drops what no longer belongs, and zips again only when the folder
# changed, so a build with nothing new leaves the zip alone. Every build of one commit gives
# the same bytes: each file is dated at the commit's time (SOURCE_DATE_EPOCH, or the commit
# of the source tree), and the zip lists its entries in a fixed order with fixed times and
# attributes (write_zip.py). When the environment names a certificate (KvSign.cmake), every
# program file is signed on its way into the folder.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)  # a script starts with no policies set
  include(${CMAKE_CURRENT_LIST_DIR}/KvSign.cmake)
  set(folder ${KV_DIST_ROOT}/${KV_DIST_NAME})
  set(zip ${KV_DIST_ROOT}/${KV_DIST_ZIP})

  # The files' time: the build's SOURCE_DATE_EPOCH, else the commit's, else the zip format's
  # earliest (a source tree that is no checkout).
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND git -C ${KV_DIST_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
      message(STATUS "dist: no SOURCE_DATE_EPOCH and no commit to take the files' time from; using 1980-01-01")
      set(epoch 315532800)
    endif()
  endif()
  kv_sign_identity(signer)
  if(NOT signer)
    set(signer "-")
  endif()

  # What the last assembly made: its time, its signer and, per file, the SHA-256 of the
  # build's file and of the folder's copy (a signed copy differs from what it was made from).
  set(last_epoch "")
  set(last_signer "")
  if(EXISTS ${KV_DIST_STATE})
    file(STRINGS ${KV_DIST_STATE} lines)
    foreach(line ${lines})
      if(line MATCHES "^epoch (.*)$")
        set(last_epoch ${CMAKE_MATCH_1})
      elseif(line MATCHES "^signer (.*)$")
        set(last_signer ${CMAKE_MATCH_1})
      elseif(line MATCHES "^file ([0-9a-f]+) ([0-9a-f]+) (.*)$")
        string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_3}" id)
        set(last_${id} "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endif()
  set(changed FALSE)
  if(NOT last_epoch STREQUAL epoch)
    set(changed TRUE)
  endif()

  # Places `source` at `folder/relative` unless the copy there is already what it would make.
  set(wanted "")
  set(state "epoch ${epoch}\nsigner ${signer}\n")
  macro(kv_dist_place source relative)
    set(target ${folder}/${relative})
    file(SHA256 ${source} source_hash)
    set(target_hash "")
    if(EXISTS ${target})
      file(SHA256 ${target} target_hash)
    endif()
    set(sign FALSE)
    if(NOT signer STREQUAL "-")
      file(READ ${source} magic LIMIT 2 HEX)
      if(magic STREQUAL "4d5a")  # MZ: a program file
        set(sign TRUE)
      endif()
    endif()
    string(MAKE_C_IDENTIFIER "${relative}" id)
    if(sign)
      set(current FALSE)
      if(last_signer STREQUAL signer AND "${last_${id}}" STREQUAL "${source_hash} ${target_hash}")
        set(current TRUE)
      endif()
    else()
      string(COMPARE EQUAL "${source_hash}" "${target_hash}" current)
    endif()
    if(NOT current)
      get_filename_component(parent ${target} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      if(sign)
        kv_sign_file(${source} ${target})
      else()
        file(COPY_FILE ${source} ${target})
      endif()
      file(SHA256 ${target} target_hash)
      set(changed TRUE)
    endif()
    list(APPEND wanted ${relative})
    string(APPEND state "file ${source_hash} ${target_hash} ${relative}\n")
  endmacro()

  foreach(source ${KV_DIST_FILES})
    get_filename_component(name ${source} NAME)
    kv_dist_place(${source} ${name})
  endforeach()
  file(GLOB_RECURSE data_files RELATIVE ${KV_DIST_DATA} ${KV_DIST_DATA}/*)
  list(SORT data_files)
  foreach(relative ${data_files})
    kv_dist_place(${KV_DIST_DATA}/${relative} data/${relative})
  endforeach()

  file(GLOB_RECURSE present RELATIVE ${folder} ${folder}/*)
  foreach(relative ${present})
    if(NOT relative IN_LIST wanted)
      file(REMOVE ${folder}/${relative})
      set(changed TRUE)
    endif()
  endforeach()

  # The setup program takes its files' times from the folder.
  set(undated "")
  foreach(relative ${wanted})
    file(TIMESTAMP ${folder}/${relative} time "%s" UTC)
    if(NOT time STREQUAL epoch)
      list(APPEND undated ${folder}/${relative})
    endif()
  endforeach()
  if(undated)
    execute_process(COMMAND touch -c -d @${epoch} ${undated} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dist: could not date the files of ${folder}")
    endif()
  endif()

  if(changed OR NOT EXISTS ${zip})
    execute_process(COMMAND ${KV_DIST_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/write_zip.py
                            ${KV_DIST_ROOT} ${KV_DIST_NAME} ${zip} ${epoch}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "could not write ${zip}")
    endif()
    message(STATUS "dist: ${folder} and ${zip}")
  endif()
  # Written last: an assembly that stopped half-way is redone in full next time.
  file(WRITE ${KV_DIST_STATE} "${state}")
  return()
endif()

set(KV_DIST_DIR ${PROJECT_SOURCE_DIR}/dist CACHE PATH
    "Where the Windows build puts the program folder, its zip, the setup program and SHA256SUMS")

function(kv_dist)
  cmake_parse_arguments(D "" "NAME;PROGRAM" "LIBRARIES;DEPENDS" ${ARGN})
  set(files $<TARGET_FILE:${D_PROGRAM}>)
  foreach(library ${D_LIBRARIES})
    list(APPEND files $<TARGET_FILE:${library}>)
  endforeach()
  set(root ${KV_DIST_DIR})
  set(zip ${D_NAME}-${KV_VERSION_TEXT}-win64.zip)
  # Debian's own Python, the one whose zipfile and zlib every build of a commit uses.
  find_program(KV_DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(script ${CMAKE_BINARY_DIR}/dist/assemble.cmake)
  file(GENERATE OUTPUT ${script} CONTENT "# Assembles ${root}/${D_NAME}; made by kv_dist().
set(KV_DIST_NAME [==[${D_NAME}]==])
set(KV_DIST_ZIP [==[${zip}]==])
set(KV_DIST_FILES [==[${files}]==])
set(KV_DIST_DATA [==[${KV_DATA_DIR}]==])
set(KV_DIST_PYTHON [==[${KV_DEBIAN_PYTHON3}]==])
set(KV_DIST_SOURCE_DIR [==[${PROJECT_SOURCE_DIR}]==])
if(NOT DEFINED KV_DIST_ROOT)
  set(KV_DIST_ROOT [==[${root}]==])
endif()
if(NOT DEFINED KV_DIST_STATE)
  set(KV_DIST_STATE [==[${CMAKE_BINARY_DIR}/dist/state.txt]==])
endif()
include([==[${CMAKE_CURRENT_FUNCTION_LIST_FILE}]==])
")
  # The zip is named as a by-product so that later steps (the setup program) can depend on
  # it: it changes exactly when the folder does.
  add_custom_target(dist ALL
    COMMAND ${CMAKE_COMMAND} -P ${script}
    BYPRODUCTS ${root}/${zip}
    COMMENT "Assembling ${root}/${D_NAME}"
    VERBATIM)
  add_dependencies(dist ${D_PROGRAM} ${D_LIBRARIES} ${D_DEPENDS})
  set(KV_DIST_FOLDER ${root}/${D_NAME} PARENT_SCOPE)
  set(KV_DIST_ZIP_FILE ${root}/${zip} PARENT_SCOPE)
  set(KV_DIST_VERSION ${KV_VERSION_TEXT} PARENT_SCOPE)
endfunction()
