# kelvara_warnings(target): the project's warning set, errors when KELVARA_WERROR.
function(kelvara_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wcast-align -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(KELVARA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
