# cmake -DKV_SOURCE=<folder> -DKV_OUT=<folder> -P write_file_lists.cmake
# Writes the setup program's two file lists from the assembled program folder:
#   install-files.nsh    SetOutPath and File for every file in it, into the setup's work folder
#                        ($Staging), from where the setup moves the files into place;
#   uninstall-files.nsh  Delete for each of those files, then RMDir for each folder, deepest
#                        first. RMDir without /r removes a folder only when it is empty, so
#                        whatever the user put there stays and no empty folder is left.
# Taking the list from the folder at build time means a file added to the program needs no
# change here, and the uninstaller removes exactly what its own installer wrote.
cmake_minimum_required(VERSION 3.25)

# A path inside an NSIS string: '$' starts a variable, and NSIS paths use '\'.
function(kv_nsis_path out relative)
  string(REPLACE "$" "$$" escaped "${relative}")
  string(REPLACE "/" "\\" escaped "${escaped}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${KV_SOURCE} ${KV_SOURCE}/*)
if(NOT files)
  message(FATAL_ERROR "no files in ${KV_SOURCE}")
endif()
list(SORT files)

set(install "; Generated from ${KV_SOURCE}; do not edit.\n")
set(uninstall "; Generated from ${KV_SOURCE}; do not edit.\n")
set(folders "")
set(current "<none>")
foreach(relative ${files})
  get_filename_component(folder "${relative}" DIRECTORY)
  if(NOT folder STREQUAL current)
    set(current "${folder}")
    if(folder STREQUAL "")
      string(APPEND install "SetOutPath \"$Staging\"\n")
    else()
      kv_nsis_path(nsis_folder "${folder}")
      string(APPEND install "SetOutPath \"$Staging\\${nsis_folder}\"\n")
    endif()
    # Every folder up to the top, for the uninstaller's RMDir.
    while(NOT folder STREQUAL "")
      list(APPEND folders "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endif()
  string(REPLACE "$" "$$" source "${KV_SOURCE}/${relative}")
  string(APPEND install "File \"${source}\"\n")
  kv_nsis_path(nsis_file "${relative}")
  string(APPEND uninstall "Delete \"$INSTDIR\\${nsis_file}\"\n")
endforeach()

# A folder sorts before everything inside it, so the reverse order has children first.
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder ${folders})
  kv_nsis_path(nsis_folder "${folder}")
  string(APPEND uninstall "RMDir \"$INSTDIR\\${nsis_folder}\"\n")
endforeach()

file(WRITE ${KV_OUT}/install-files.nsh "${install}")
file(WRITE ${KV_OUT}/uninstall-files.nsh "${uninstall}")
