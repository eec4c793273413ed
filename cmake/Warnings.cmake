# One place for the compiler warnings every target of the project gets.
function(tabulo_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wnon-virtual-dtor -Woverloaded-virtual)
  # GCC 12 takes std::string copies inlined at -O3 for overlapping memcpy calls: a false alarm of that
  # compiler, which would stop a Release build with warnings as errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(TABULO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
