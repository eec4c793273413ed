# One place for the compiler warnings every target of the project gets.
function(tabulo_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wnon-virtual-dtor -Woverloaded-virtual)
  if(TABULO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
