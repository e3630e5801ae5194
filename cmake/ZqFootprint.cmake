# Keeps the build trees small enough for a machine that builds the debug and
# the sanitizer tree side by side.
#
# Every test program links most of the tree statically, so the programs, not
# the objects, are what fills the disk: debug sections in the debug tree and,
# under the sanitizers, also the instrumentation's relocation tables.

include(CheckLinkerFlag)

# The linker writes the programs' debug sections zlib-compressed (gdb and the
# sanitizers' symbolizer read them as they are).
check_linker_flag(CXX "LINKER:--compress-debug-sections=zlib" ZQ_LINKER_COMPRESS_DEBUG)
if(ZQ_LINKER_COMPRESS_DEBUG)
  add_link_options("LINKER:--compress-debug-sections=zlib")
endif()

# Static libraries are thin: an archive names its objects instead of holding
# a second copy of them. Nothing here installs or ships an archive, and the
# objects stay beside it in the same tree.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <LINK_FLAGS> <OBJECTS>")

# The compiler writes the objects' (and .dwo files') debug sections compressed
# as well: they are most of what an object holds.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz ZQ_COMPRESS_DEBUG)
if(ZQ_COMPRESS_DEBUG)
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
endif()

if(NOT ZQ_SANITIZE)
  # The debug tree keeps full debug information, but each object's goes into
  # a .dwo file beside it: the ninety test programs that link most of the tree
  # then carry only a skeleton each instead of their own copy of it all. gdb
  # finds the .dwo files by the paths the skeleton names.
  check_cxx_compiler_flag(-gsplit-dwarf ZQ_SPLIT_DWARF)
  if(ZQ_SPLIT_DWARF)
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
  endif()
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
