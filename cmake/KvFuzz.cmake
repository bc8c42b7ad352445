# kv_add_fuzzer(NAME n SOURCES ... [LIBS ...]): a libFuzzer target (clang, fuzz preset).
# The libraries it links are built with the same sanitizer flags (set in the fuzz preset).
if(NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()

function(kv_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  kv_current_folder(folder)
  kv_include_root(${F_NAME} PRIVATE ${folder})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  add_dependencies(fuzzers ${F_NAME})
endfunction()
