# The shippable folder dist/<name>/ and its zip, assembled after the Windows build:
#   <name>/<program>.exe, the engine and component DLLs, data/ (the staged data directory)
#   <name>-<version>-win64.zip holding that folder
# and sets KV_DIST_FOLDER, KV_DIST_ZIP_FILE and KV_DIST_VERSION (0.1.0+1) in the caller.
#
# kv_dist(NAME <folder> PROGRAM <exe target> LIBRARIES <DLL targets...> DEPENDS <targets...>)
# adds the target `dist` to the default build. The assembly itself is this file run as a
# script: it copies only what changed, drops what no longer belongs, and zips again only
# when the folder changed, so a build with nothing new leaves the zip alone.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)  # a script starts with no policies set
  # Script mode. KV_DIST_ROOT, KV_DIST_NAME, KV_DIST_ZIP, KV_DIST_DATA, KV_DIST_FILES
  # ('|'-separated: a ';' would split the command line's argument).
  set(folder ${KV_DIST_ROOT}/${KV_DIST_NAME})
  set(zip ${KV_DIST_ROOT}/${KV_DIST_ZIP})
  string(REPLACE "|" ";" files "${KV_DIST_FILES}")
  set(changed FALSE)

  # Copies `source` to `folder/relative` unless the same bytes are there already.
  macro(kv_dist_place source relative)
    set(target ${folder}/${relative})
    set(same FALSE)
    if(EXISTS ${target})
      file(SHA256 ${source} a)
      file(SHA256 ${target} b)
      if(a STREQUAL b)
        set(same TRUE)
      endif()
    endif()
    if(NOT same)
      get_filename_component(parent ${target} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(COPY_FILE ${source} ${target})
      set(changed TRUE)
    endif()
    list(APPEND wanted ${relative})
  endmacro()

  set(wanted "")
  foreach(source ${files})
    get_filename_component(name ${source} NAME)
    kv_dist_place(${source} ${name})
  endforeach()
  file(GLOB_RECURSE data_files RELATIVE ${KV_DIST_DATA} ${KV_DIST_DATA}/*)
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

  if(changed OR NOT EXISTS ${zip})
    file(REMOVE ${zip})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${KV_DIST_NAME}
                    WORKING_DIRECTORY ${KV_DIST_ROOT} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "could not write ${zip}")
    endif()
    message(STATUS "dist: ${folder} and ${zip}")
  endif()
  return()
endif()

function(kv_dist)
  cmake_parse_arguments(D "" "NAME;PROGRAM" "LIBRARIES;DEPENDS" ${ARGN})
  # 0.1.0.1 is shown as 0.1.0+1: the fourth number is the build.
  set(version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}+${PROJECT_VERSION_TWEAK})
  set(files $<TARGET_FILE:${D_PROGRAM}>)
  foreach(library ${D_LIBRARIES})
    string(APPEND files "|$<TARGET_FILE:${library}>")
  endforeach()
  set(root ${PROJECT_SOURCE_DIR}/dist)
  set(zip ${D_NAME}-${version}-win64.zip)
  # The zip is named as a by-product so that later steps (the setup program) can depend on
  # it: it changes exactly when the folder does.
  add_custom_target(dist ALL
    COMMAND ${CMAKE_COMMAND} -DKV_DIST_ROOT=${root} -DKV_DIST_NAME=${D_NAME}
            -DKV_DIST_ZIP=${zip} -DKV_DIST_DATA=${KV_DATA_DIR}
            -DKV_DIST_FILES=${files} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    BYPRODUCTS ${root}/${zip}
    COMMENT "Assembling dist/${D_NAME}"
    VERBATIM)
  add_dependencies(dist ${D_PROGRAM} ${D_LIBRARIES} ${D_DEPENDS})
  set(KV_DIST_FOLDER ${root}/${D_NAME} PARENT_SCOPE)
  set(KV_DIST_ZIP_FILE ${root}/${zip} PARENT_SCOPE)
  set(KV_DIST_VERSION ${version} PARENT_SCOPE)
endfunction()
