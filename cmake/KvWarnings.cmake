# Project-wide warnings; applied to our own targets through kv_warnings(). The builds that
# scripts/build and scripts/test make (the native, sanitizer and Windows presets) turn them
# into errors, so that a warning cannot land unnoticed. -Wdate-time: __DATE__ and __TIME__
# would make every build of a commit differ.
option(KV_WARNINGS_AS_ERRORS "Fail the build on any warning in our own code" OFF)

function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wdate-time $<$<BOOL:${KV_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()
