# kv_add_test(NAME n SOURCES ... [LIBS ...] [WINDOWS_ONLY] [NATIVE_ONLY] [SERIAL] [LABELS ...]
#             [TIMEOUT seconds])
# A GoogleTest program and its ctest entries, named <program>.<suite>.<case>:
#  - natively one entry per test case, listed when ctest runs (a case that hangs is stopped
#    by its own timeout and named);
#  - under Wine one entry per test suite (<program>.<suite>): every process costs about a
#    second to start there, and the cases of a suite often share a fixture's set-up.
# Windows programs run through the cross-compiling emulator (Wine with the project's
# prefix); SERIAL marks tests that change shared state such as the Wine prefix's registry.
include(GoogleTest)

set(KV_TEST_TIMEOUT 120 CACHE STRING "Seconds a native test case may take")
set(KV_WINE_SUITE_TIMEOUT 300 CACHE STRING "Seconds a test suite may take under Wine (unless the test says)")

function(kv_add_test)
  cmake_parse_arguments(T "WINDOWS_ONLY;NATIVE_ONLY;SERIAL" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_WINDOWS_ONLY AND NOT WIN32)
    return()
  endif()
  if(T_NATIVE_ONLY AND WIN32)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  # The test's own folder, for its helpers' headers ("tests/<area>/...").
  kv_current_folder(folder)
  kv_include_root(${T_NAME} PRIVATE ${folder})
  kv_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)

  set(properties "")
  if(T_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(WIN32)
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT ${KV_WINE_SUITE_TIMEOUT})
    endif()
    kv_add_suite_tests(${T_NAME} ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT ${T_TIMEOUT} ${properties})
  else()
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT ${KV_TEST_TIMEOUT})
    endif()
    gtest_discover_tests(${T_NAME}
      TEST_PREFIX ${T_NAME}.
      EXTRA_ARGS --gtest_color=no
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST
      NO_PRETTY_VALUES
      PROPERTIES TIMEOUT ${T_TIMEOUT} ${properties})
  endif()
endfunction()

# One entry per suite of a Windows test program: when ctest starts, the program lists its
# tests under the emulator and cmake/KvSuiteTests.cmake adds the entries.
function(kv_add_suite_tests target working_directory)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${script} CONTENT "
set(KV_SUITE_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(KV_SUITE_EMULATOR [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])
set(KV_SUITE_PREFIX [==[${target}]==])
set(KV_SUITE_DIRECTORY [==[${working_directory}]==])
set(KV_SUITE_PROPERTIES [==[${ARGN}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/KvSuiteTests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
