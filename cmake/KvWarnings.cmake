# Project-wide warnings; applied to our own targets through kv_warnings().
function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
