# kv_setup_program(TARGET <name> OUTPUT <setup.exe> SOURCE <program folder> VERSION <0.1.0+1>
#                  STAMP <a file that changes whenever the folder does>)
# Adds the target <name> to the default build: it makes a per-user setup program from an
# assembled program folder with makensis (installer/kestrov-vpn.nsi) when STAMP changes.
# The step is <build>/<folder>/<name>.cmake, make_setup.cmake with this setup program's
# inputs; KV_SETUP_SOURCE, KV_SETUP_OUTPUT and KV_SETUP_LISTS (its scratch folder) may be
# given to make another from elsewhere.
find_program(KV_MAKENSIS makensis)
if(NOT KV_MAKENSIS)
  message(FATAL_ERROR "makensis not found: the setup program needs Debian's nsis (scripts/build installs it)")
endif()

set(KV_SETUP_DIR ${CMAKE_CURRENT_LIST_DIR})
file(STRINGS ${PROJECT_SOURCE_DIR}/host/window_class_name.h kv_class_line REGEX "kWindowClassName\\[\\] = L\"")
string(REGEX REPLACE ".*L\"([^\"]+)\".*" "\\1" KV_SETUP_WINDOW_CLASS "${kv_class_line}")
if(NOT KV_SETUP_WINDOW_CLASS MATCHES "^[A-Za-z0-9]+$")
  message(FATAL_ERROR "could not read the window class from host/window_class_name.h")
endif()

function(kv_setup_program)
  cmake_parse_arguments(S "" "TARGET;OUTPUT;SOURCE;VERSION;STAMP" "" ${ARGN})
  set(step ${CMAKE_CURRENT_BINARY_DIR}/${S_TARGET}.cmake)
  file(WRITE ${step} "# Makes ${S_OUTPUT}; written by kv_setup_program().
if(NOT DEFINED KV_SETUP_SOURCE)
  set(KV_SETUP_SOURCE [==[${S_SOURCE}]==])
endif()
if(NOT DEFINED KV_SETUP_OUTPUT)
  set(KV_SETUP_OUTPUT [==[${S_OUTPUT}]==])
endif()
set(KV_SETUP_VERSION [==[${S_VERSION}]==])
if(NOT DEFINED KV_SETUP_LISTS)
  set(KV_SETUP_LISTS [==[${CMAKE_CURRENT_BINARY_DIR}/${S_TARGET}-lists]==])
endif()
set(KV_SETUP_ICON [==[${PROJECT_SOURCE_DIR}/host/resources/kestrov.ico]==])
set(KV_SETUP_WINDOW_CLASS [==[${KV_SETUP_WINDOW_CLASS}]==])
set(KV_MAKENSIS [==[${KV_MAKENSIS}]==])
include([==[${KV_SETUP_DIR}/make_setup.cmake]==])
")
  add_custom_command(OUTPUT ${S_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -P ${step}
    DEPENDS ${S_STAMP} ${step} ${KV_SETUP_DIR}/kestrov-vpn.nsi ${KV_SETUP_DIR}/make_setup.cmake
            ${KV_SETUP_DIR}/write_file_lists.cmake ${PROJECT_SOURCE_DIR}/cmake/KvSign.cmake
            ${PROJECT_SOURCE_DIR}/host/resources/kestrov.ico ${PROJECT_SOURCE_DIR}/host/window_class_name.h
    COMMENT "Making ${S_OUTPUT}"
    VERBATIM)
  add_custom_target(${S_TARGET} ALL DEPENDS ${S_OUTPUT})
endfunction()
