# Project-wide warnings; applied to our own targets through kv_warnings(). The builds that
# scripts/build and scripts/test make (the native, sanitizer and Windows presets) turn them
# into errors, so that a warning cannot land unnoticed.
option(KV_WARNINGS_AS_ERRORS "Fail the build on any warning in our own code" OFF)

function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${KV_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()
