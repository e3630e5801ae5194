# Keeps the build trees small enough for a machine that builds the debug and
# the sanitizer tree side by side.
#
# Every test program links most of the tree statically, so the programs, not
# the objects, are what fills the disk: debug sections in the debug tree and,
# under the sanitizers, also the instrumentation's relocation tables.

include(CheckLinkerFlag)

# The linker writes the programs' debug sections zlib-compressed (gdb and the
# sanitizers' symbolizer read them as they are); the objects stay as the
# compiler made them, so the compiler cache is not touched by this.
check_linker_flag(CXX "LINKER:--compress-debug-sections=zlib" ZQ_LINKER_COMPRESS_DEBUG)
if(ZQ_LINKER_COMPRESS_DEBUG)
  add_link_options("LINKER:--compress-debug-sections=zlib")
endif()

if(ZQ_SANITIZE)
  # Sanitizer reports need functions, files and lines, not local variables:
  # line tables are a quarter of the full debug information.
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  # Each instrumented global and check site carries pointers that a position-
  # independent program relocates at start; packed relative relocations store
  # them in a few bytes each instead of 24.
  check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" ZQ_LINKER_RELR)
  if(ZQ_LINKER_RELR)
    add_link_options("LINKER:-z,pack-relative-relocs")
  endif()
endif()
