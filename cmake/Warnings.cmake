# Our own code builds clean with these; third-party headers come in as system includes.
function(busgame_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
