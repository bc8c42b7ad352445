# kv_setup_program(TARGET <name> OUTPUT <setup.exe> SOURCE <program folder> VERSION <0.1.0+1>
#                  STAMP <a file that changes whenever the folder does>)
# Adds the target <name> to the default build: it makes a per-user setup program from an
# assembled program folder with makensis (installer/kestrov-vpn.nsi) when STAMP changes.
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
  # 0.1.0+1 is 0.1.0.1 in a version record.
  string(REPLACE "+" "." quad ${S_VERSION})
  set(lists ${CMAKE_CURRENT_BINARY_DIR}/${S_TARGET}-lists)
  add_custom_command(OUTPUT ${S_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${lists}
    COMMAND ${CMAKE_COMMAND} -DKV_SOURCE=${S_SOURCE} -DKV_OUT=${lists} -P ${KV_SETUP_DIR}/write_file_lists.cmake
    COMMAND ${KV_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8
            -DVERSION=${S_VERSION} -DVERSION_QUAD=${quad} -DLISTS=${lists}
            -DICON=${PROJECT_SOURCE_DIR}/host/resources/kestrov.ico
            -DWINDOW_CLASS=${KV_SETUP_WINDOW_CLASS} -DOUTFILE=${S_OUTPUT}
            ${KV_SETUP_DIR}/kestrov-vpn.nsi
    DEPENDS ${S_STAMP} ${KV_SETUP_DIR}/kestrov-vpn.nsi ${KV_SETUP_DIR}/write_file_lists.cmake
            ${PROJECT_SOURCE_DIR}/host/resources/kestrov.ico ${PROJECT_SOURCE_DIR}/host/window_class_name.h
    COMMENT "Making ${S_OUTPUT}"
    VERBATIM)
  add_custom_target(${S_TARGET} ALL DEPENDS ${S_OUTPUT})
endfunction()
