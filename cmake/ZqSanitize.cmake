# Sanitizer and fuzzing switches for the whole tree.
#
# ZQ_SANITIZE=address,undefined (any list -fsanitize takes) compiles and links
# every target with those sanitizers. Undefined behaviour is fatal, so a test
# that reaches it fails instead of printing a line nobody reads.
#
# ZQ_FUZZ=ON adds the libFuzzer targets of fuzz/ (clang only). Under any
# compiler fuzz/ also builds one corpus-replay program per target, which the
# test suite runs, so the seeds stay valid and the targets keep compiling.

set(ZQ_SANITIZE "" CACHE STRING "Sanitizers for every target, as -fsanitize takes them (e.g. address,undefined)")
option(ZQ_FUZZ "Build the libFuzzer targets of fuzz/ (needs clang)" OFF)

if(ZQ_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ZQ_FUZZ=ON needs clang++ (libFuzzer); this build uses ${CMAKE_CXX_COMPILER_ID}")
endif()

# The fuzz build instruments every library with the sanitizers too; the
# fuzzer engine itself is linked only into the fuzz targets (fuzz/CMakeLists.txt).
if(ZQ_FUZZ AND NOT ZQ_SANITIZE)
  set(ZQ_SANITIZE address,undefined)
endif()

if(ZQ_SANITIZE)
  set(zq_sanitize_flags -fsanitize=${ZQ_SANITIZE} -fno-omit-frame-pointer)
  if(ZQ_SANITIZE MATCHES "undefined")
    list(APPEND zq_sanitize_flags -fno-sanitize-recover=undefined)
  endif()
  if(ZQ_FUZZ)
    # Coverage feedback for libFuzzer in every library the targets link.
    list(APPEND zq_sanitize_flags -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${zq_sanitize_flags})
  add_link_options(-fsanitize=${ZQ_SANITIZE})
  message(STATUS "Sanitizers: ${zq_sanitize_flags}")
endif()
