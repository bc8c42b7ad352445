# The setup program's build step, run as a script through the file kv_setup_program()
# writes, which sets KV_SETUP_SOURCE (the assembled program folder), KV_SETUP_OUTPUT,
# KV_SETUP_VERSION (0.1.0+1), KV_SETUP_LISTS (a scratch folder), KV_SETUP_ICON,
# KV_SETUP_WINDOW_CLASS and KV_MAKENSIS.
# Writes the file lists, then runs makensis. When the environment names a certificate
# (cmake/KvSign.cmake), makensis signs the uninstaller and then the setup program.
# makensis takes its files' times from the folder, which the dist assembly dates at the
# commit's time; nothing else of the build machine reaches the setup program.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/KvSign.cmake)

set(KV_SOURCE ${KV_SETUP_SOURCE})
set(KV_OUT ${KV_SETUP_LISTS})
file(MAKE_DIRECTORY ${KV_OUT})
include(${CMAKE_CURRENT_LIST_DIR}/write_file_lists.cmake)

# 0.1.0+1 is 0.1.0.1 in a version record.
string(REPLACE "+" "." quad ${KV_SETUP_VERSION})
set(signing "")
kv_sign_identity(identity)
if(identity)
  set(signing -DCMAKE=${CMAKE_COMMAND} -DSIGN_SCRIPT=${CMAKE_CURRENT_LIST_DIR}/../cmake/KvSign.cmake)
endif()
execute_process(
  COMMAND ${KV_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8
          -DVERSION=${KV_SETUP_VERSION} -DVERSION_QUAD=${quad} -DLISTS=${KV_SETUP_LISTS}
          -DICON=${KV_SETUP_ICON} -DWINDOW_CLASS=${KV_SETUP_WINDOW_CLASS} -DOUTFILE=${KV_SETUP_OUTPUT}
          ${signing} ${CMAKE_CURRENT_LIST_DIR}/kestrov-vpn.nsi
  RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${KV_SETUP_OUTPUT})
  message(FATAL_ERROR "makensis could not make ${KV_SETUP_OUTPUT}")
endif()
