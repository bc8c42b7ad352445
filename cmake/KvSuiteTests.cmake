# Run by ctest (see kv_add_suite_tests in KvTesting.cmake): lists a test program's suites
# and adds one entry per suite. A program that cannot list its tests gets one entry that
# runs it whole, so the failure is reported instead of hidden.
execute_process(COMMAND ${KV_SUITE_EMULATOR} ${KV_SUITE_PROGRAM} --gtest_list_tests
                WORKING_DIRECTORY ${KV_SUITE_DIRECTORY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_QUIET TIMEOUT 120)
set(suites "")
if(status EQUAL 0)
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # Suites start in the first column and end with a dot ("Suite." or "Prefix/Suite.").
    if(line MATCHES "^([^ #][^ ]*)\\.")
      list(APPEND suites ${CMAKE_MATCH_1})
    endif()
  endforeach()
endif()
if(NOT suites)
  add_test(${KV_SUITE_PREFIX} ${KV_SUITE_EMULATOR} ${KV_SUITE_PROGRAM} --gtest_color=no)
  set_tests_properties(${KV_SUITE_PREFIX} PROPERTIES WORKING_DIRECTORY ${KV_SUITE_DIRECTORY} ${KV_SUITE_PROPERTIES})
  return()
endif()
foreach(suite IN LISTS suites)
  set(name ${KV_SUITE_PREFIX}.${suite})
  add_test(${name} ${KV_SUITE_EMULATOR} ${KV_SUITE_PROGRAM} --gtest_color=no --gtest_filter=${suite}.*)
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${KV_SUITE_DIRECTORY} ${KV_SUITE_PROPERTIES})
endforeach()
