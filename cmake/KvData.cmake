# The program's data directory, staged in each build tree as build/<preset>/data:
#   data/bundle/...   the asset bundle (pictures, fonts and their licences)
#   data/...          generated engine data and, later, app.so
# Tests and tools use it as is; the dist folder copies it.
set(KV_DATA_DIR ${CMAKE_BINARY_DIR}/data)
set(KV_BUNDLE_DIR ${KV_DATA_DIR}/bundle)
add_custom_target(kv_data ALL)

# kv_data_file(SOURCE <file> DESTINATION <path under data/> [DEPENDS <targets or files>])
function(kv_data_file)
  cmake_parse_arguments(F "" "SOURCE;DESTINATION" "DEPENDS" ${ARGN})
  set(out ${KV_DATA_DIR}/${F_DESTINATION})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${F_SOURCE} ${out}
    DEPENDS ${F_SOURCE} ${F_DEPENDS} VERBATIM)
  string(MAKE_C_IDENTIFIER "${F_DESTINATION}" id)
  add_custom_target(kv_data_${id} DEPENDS ${out})
  add_dependencies(kv_data kv_data_${id})
endfunction()
