# Layers the build enforces. Every target includes headers by their repository path
# ("portable/core/value.h"), but no target sees the repository root: each library gets an
# include root of its own in the build tree, holding one link per source folder it
# publishes (<root>/portable/core -> <source>/portable/core). A target therefore finds the
# headers of the libraries it links and no others, and an include that runs against the
# layering fails to compile instead of quietly working.
#
# kv_include_root(<target> [PUBLIC|PRIVATE|INTERFACE] <folder>...)
#   <folder> is relative to the repository root; PUBLIC is the default.
function(kv_include_root target)
  set(scope PUBLIC)
  set(folders ${ARGN})
  list(GET folders 0 first)
  if(first MATCHES "^(PUBLIC|PRIVATE|INTERFACE)$")
    set(scope ${first})
    list(REMOVE_AT folders 0)
  endif()
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  foreach(folder ${folders})
    set(source ${PROJECT_SOURCE_DIR}/${folder})
    if(NOT IS_DIRECTORY ${source})
      message(FATAL_ERROR "kv_include_root(${target}): no folder ${folder}")
    endif()
    set(link ${root}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    # Made again on every configure, so that a moved folder does not leave a stale link.
    file(REMOVE ${link})
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The folder of the current CMakeLists.txt, relative to the repository root.
function(kv_current_folder out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()
