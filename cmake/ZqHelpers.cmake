# One helper per target kind. Every helper refuses arguments it does not know,
# so a typo in a CMakeLists.txt fails the configure step instead of being ignored.

# Our libraries as shared objects: each one's code is then on disk once
# instead of once in every test program that links it. The sanitizer tree
# uses it, where instrumentation makes each statically linked program some
# hundred megabytes.
option(ZQ_SHARED_LIBS "Build our libraries as shared objects" OFF)

# ---- Build speed: precompiled headers and unity builds ----
# ZQ_PRECOMPILE_HEADERS: every target of the helpers below reuses one of a few
# precompiled headers (the standard and Qt headers nearly every file includes,
# cmake/ZqPrecompiled.cmake), instead of parsing them again in each file.
# ZQ_UNITY_BUILD: each target compiles its sources in batches, one compiler
# run per batch (the files that cannot share one are listed in
# cmake/ZqUnity.cmake). Both only change how the tree is compiled, not what.
option(ZQ_PRECOMPILE_HEADERS "Compile with the shared precompiled headers" ON)
option(ZQ_UNITY_BUILD "Compile each target's sources in batches (unity build)" OFF)
if(ZQ_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
# ccache caches a file that uses a precompiled header only when told that the
# header's macros and __TIME__ may be taken as they are, and GCC must name the
# header in its preprocessed output. The build says so itself, keeping what
# the user's ccache configuration already allows.
if(ZQ_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  find_program(ZQ_ENV_PROGRAM env)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} --get-config sloppiness
    OUTPUT_VARIABLE _zq_sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REGEX REPLACE "[ \t]+" "" _zq_sloppiness "${_zq_sloppiness}")
  if(_zq_sloppiness)
    set(_zq_sloppiness "${_zq_sloppiness},")
  endif()
  if(ZQ_ENV_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ZQ_ENV_PROGRAM}
      "CCACHE_SLOPPINESS=${_zq_sloppiness}pch_defines,time_macros"
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()
# Which precompiled header a target gets depends on what it links, known only
# once every target exists: the helpers note their targets here, and the end
# of the top directory assigns the headers (and the unity exclusions).
function(_zq_note_target target kind)
  set_property(GLOBAL APPEND PROPERTY ZQ_BUILD_SPEED_TARGETS "${target}:${kind}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _zq_build_speed_finish)
function(_zq_build_speed_finish)
  include(ZqUnity)
  if(ZQ_PRECOMPILE_HEADERS)
    include(ZqPrecompiled)
    get_property(noted GLOBAL PROPERTY ZQ_BUILD_SPEED_TARGETS)
    foreach(entry IN LISTS noted)
      string(REPLACE ":" ";" entry "${entry}")
      list(GET entry 0 target)
      list(GET entry 1 kind)
      zq_use_precompiled_headers(${target} ${kind})
    endforeach()
  endif()
endfunction()
# GCC warns about a class whose base or member has a file-local type, as in
# a header, whenever that class is in a file other than the one it compiles:
# in a batch, every test fixture of an anonymous namespace and its TEST_F
# classes. So the test programs of a unity build go without it; a library's
# file that meets it compiles alone (cmake/ZqUnity.cmake), and the trees
# built file by file keep the warning everywhere.
function(_zq_unity_test_options target)
  if(ZQ_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
# ---- end of build speed ----

set(ZQ_COMPILE_OPTIONS -Wall -Wextra -Wshadow -Wno-missing-field-initializers)
set(ZQ_COMPILE_DEFINITIONS QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_DISABLE_DEPRECATED_BEFORE=0x060000)

function(_zq_common target)
  target_compile_options(${target} PRIVATE ${ZQ_COMPILE_OPTIONS})
  target_compile_definitions(${target} PUBLIC ${ZQ_COMPILE_DEFINITIONS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# _zq_parse(fn "one-value keywords" "multi-value keywords" args...): parses
# args into ARG_<keyword> in the caller's scope, like cmake_parse_arguments,
# and refuses what it would quietly accept: unknown arguments, a keyword given
# twice (cmake_parse_arguments merges the lists, so a misplaced second list
# goes unnoticed) and a keyword with no value (an empty SOURCES, or a DEPENDS
# whose list was lost).
macro(_zq_parse fn one multi)
  cmake_parse_arguments(ARG "" "${one}" "${multi}" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${fn}: unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(ARG_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "${fn}: keyword without a value: ${ARG_KEYWORDS_MISSING_VALUES}")
  endif()
  foreach(_zq_kw IN ITEMS ${one} ${multi})
    set(_zq_count 0)
    foreach(_zq_arg IN ITEMS ${ARGN})
      if(_zq_arg STREQUAL _zq_kw)
        math(EXPR _zq_count "${_zq_count} + 1")
      endif()
    endforeach()
    if(_zq_count GREATER 1)
      message(FATAL_ERROR "${fn}: keyword ${_zq_kw} given ${_zq_count} times; list all its values once")
    endif()
  endforeach()
endmacro()

# zq_add_library(NAME [STATIC] DEPENDS lib... [PRIVATE lib...] SOURCES file...)
# DEPENDS are the libraries the headers expose: users of NAME get their
# include paths and definitions too. PRIVATE are the ones only the sources
# use (libcurl behind http.cpp, fbclient behind the query layer): they are
# linked into the programs but their headers stay out of every user.
# The libraries are static, but for ZQ_SHARED_LIBS (see below); STATIC keeps
# one static also then, for a library linked into a shared object that must
# stand alone.
function(zq_add_library name)
  cmake_parse_arguments(LIB "STATIC" "" "" ${ARGN})
  _zq_parse("zq_add_library(${name})" "" "DEPENDS;PRIVATE;SOURCES" ${LIB_UNPARSED_ARGUMENTS})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "zq_add_library(${name}): no SOURCES")
  endif()
  if(ZQ_SHARED_LIBS AND NOT LIB_STATIC)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  _zq_common(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE})
  # Every library by name, for the checks over all of them (ZqLinkCheck.cmake).
  set_property(GLOBAL APPEND PROPERTY ZQ_LIBRARIES ${name})
  _zq_note_target(${name} code)
endfunction()

# zq_add_shared_library(NAME [EXPORTS version-script] DEPENDS lib... SOURCES file...)
# With EXPORTS the library's interface is exactly what the linker version
# script names: everything else is compiled hidden and stays local, and an
# undefined symbol fails the link instead of the loader.
function(zq_add_shared_library name)
  _zq_parse("zq_add_shared_library(${name})" "EXPORTS" "DEPENDS;SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  _zq_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  if(ARG_EXPORTS)
    get_filename_component(script "${ARG_EXPORTS}" ABSOLUTE)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
      LINK_DEPENDS "${script}")
    target_link_options(${name} PRIVATE "LINKER:--version-script=${script}")
    # Under clang's sanitizers a shared library leaves the runtime's symbols
    # to the program that loads it.
    if(NOT ZQ_SANITIZE)
      target_link_options(${name} PRIVATE "LINKER:--no-undefined")
    endif()
  endif()
endfunction()

# zq_add_program(NAME DEPENDS lib... SOURCES file...)
function(zq_add_program name)
  _zq_parse("zq_add_program(${name})" "" "DEPENDS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _zq_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  _zq_note_target(${name} code)
endfunction()

# The test mains, one object each for all the test programs of its kind
# (instead of one compile per program). Their build folders are the same for
# every test, so the object can carry them.
function(_zq_test_main kind out)
  set(lib zq_test_main_${kind})
  if(NOT TARGET ${lib})
    add_library(${lib} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/qt_${kind}_main.cpp)
    _zq_common(${lib})
    target_link_libraries(${lib} PRIVATE GTest::gtest)
    if(kind STREQUAL "core")
      target_link_libraries(${lib} PRIVATE Qt6::Core)
    elseif(kind STREQUAL "gui")
      target_link_libraries(${lib} PRIVATE Qt6::Gui)
    else()
      target_link_libraries(${lib} PRIVATE Qt6::Widgets)
    endif()
    _zq_test_definitions(${lib})
    _zq_note_target(${lib} test)
  endif()
  set(${out} ${lib} PARENT_SCOPE)
endfunction()

# The test mains set ZQ_SOURCE_DIR and FIREBIRD_LOCK (all test processes
# share one embedded lock folder, as all users of one data folder must)
# unless the environment already has them. A list-valued ENVIRONMENT
# property does not survive test discovery, so only one variable goes there.
function(_zq_test_definitions target)
  target_compile_definitions(${target} PRIVATE
    ZQ_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZQ_TEST_FIREBIRD_LOCK="${CMAKE_BINARY_DIR}/fblock")
endfunction()

# zq_add_test(NAME [MAIN core|gui|widgets] DEPENDS lib... SOURCES file... [LABELS label...]
#             [RESOURCE_LOCK name...] [TIMEOUT seconds])
# One executable per library; every TEST becomes its own ctest entry so the
# suite runs in parallel. MAIN picks the Qt application object the tests get.
# RESOURCE_LOCK names what the tests share one at a time (a daemon of fixed
# address): ctest never runs two of them at once. TIMEOUT gives a test that
# walks a whole program more than ctest's default time.
function(zq_add_test name)
  _zq_parse("zq_add_test(${name})" "MAIN;TIMEOUT" "DEPENDS;SOURCES;LABELS;RESOURCE_LOCK" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN core)
  endif()
  if(ARG_MAIN STREQUAL "gui")
    list(APPEND ARG_DEPENDS Qt6::Gui)
  elseif(ARG_MAIN STREQUAL "widgets")
    list(APPEND ARG_DEPENDS Qt6::Widgets)
  elseif(NOT ARG_MAIN STREQUAL "core")
    message(FATAL_ERROR "zq_add_test(${name}): MAIN must be core, gui or widgets")
  endif()
  _zq_test_main(${ARG_MAIN} main_lib)
  add_executable(${name} ${ARG_SOURCES})
  _zq_common(${name})
  target_link_libraries(${name} PRIVATE ${main_lib} ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  # Test sources may name the source folder too (a fixture's helper script).
  _zq_test_definitions(${name})
  _zq_note_target(${name} test)
  _zq_unity_test_options(${name})
  set(lock)
  if(ARG_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  if(ARG_TIMEOUT)
    list(APPEND lock TIMEOUT "${ARG_TIMEOUT}")
  endif()
  gtest_discover_tests(${name} NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen ${lock} LABELS "${ARG_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# zq_add_bench(NAME DEPENDS lib... SOURCES file...): built, never run by ctest.
function(zq_add_bench name)
  _zq_parse("zq_add_bench(${name})" "" "DEPENDS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _zq_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  _zq_note_target(${name} code)
endfunction()

# zq_add_fuzz(NAME DEPENDS lib... SOURCES file...): a libFuzzer target over
# LLVMFuzzerTestOneInput in SOURCES, with its seeds in fuzz/corpus/NAME.
# With ZQ_FUZZ (clang) it builds fuzz_NAME, the fuzzer. With the tests it
# builds fuzz_NAME_replay, a plain program that feeds the seeds to the same
# function, and the test FuzzCorpus.NAME that runs it.
function(zq_add_fuzz name)
  _zq_parse("zq_add_fuzz(${name})" "" "DEPENDS;SOURCES" ${ARGN})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "zq_add_fuzz(${name}): no seed corpus in ${corpus}")
  endif()
  # The fuzz tree is configured without the tests, so a test-only library
  # exists in the test tree alone: a target that links one builds there and
  # fails only in the fuzz tree. Refuse it in every tree.
  foreach(dep IN LISTS ARG_DEPENDS)
    if(dep MATCHES "^(test_|zq_test_)")
      message(FATAL_ERROR "zq_add_fuzz(${name}): ${dep} is a test-only library, which the fuzz tree "
        "does not build; take what the target needs from a product library or a header")
    endif()
  endforeach()
  if(ZQ_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCES})
    _zq_common(fuzz_${name})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPENDS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(zq_fuzz_targets fuzz_${name})
  elseif(ZQ_BUILD_TESTS)
    # The replay loop is the same for every target: one object for all.
    if(NOT TARGET zq_fuzz_replay_main)
      add_library(zq_fuzz_replay_main OBJECT ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
      _zq_common(zq_fuzz_replay_main)
    endif()
    add_executable(fuzz_${name}_replay ${ARG_SOURCES})
    _zq_common(fuzz_${name}_replay)
    target_link_libraries(fuzz_${name}_replay PRIVATE zq_fuzz_replay_main ${ARG_DEPENDS})
    _zq_note_target(fuzz_${name}_replay code)
    add_test(NAME FuzzCorpus.${name} COMMAND fuzz_${name}_replay ${corpus})
    set_tests_properties(FuzzCorpus.${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS fuzz)
  endif()
endfunction()

# zq_embed_version(SOURCES file...)
# The build's one version: the project's (top CMakeLists.txt), its fourth
# number, the build, PROJECT_VERSION_TWEAK or 0. The named sources see it as
# ZQ_VERSION_MAJOR/_MINOR/_PATCH/_BUILD and state it once with
# ZQ_FILE_VERSION, so the update check and the updater read the same version
# back from every program file.
function(zq_embed_version)
  _zq_parse(zq_embed_version "" "SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "zq_embed_version: no SOURCES")
  endif()
  set(build "${PROJECT_VERSION_TWEAK}")
  if(build STREQUAL "")
    set(build 0)
  endif()
  set_property(SOURCE ${ARG_SOURCES} APPEND PROPERTY COMPILE_DEFINITIONS
    ZQ_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} ZQ_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    ZQ_VERSION_PATCH=${PROJECT_VERSION_PATCH} ZQ_VERSION_BUILD=${build})
endfunction()

# zq_add_language_files(program): the language files of ui/framework/lang
# in the folder "lang" beside the program, where its language module reads
# them.
function(zq_add_language_files program)
  file(GLOB files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/ui/framework/lang/*.lng")
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:${program}>/lang"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} "$<TARGET_FILE_DIR:${program}>/lang"
    VERBATIM)
endfunction()

# zq_add_schema_templates(program COMMENT text [COPY_FROM other_program])
# The database templates of a program's first start, written at build time
# into "schema-templates" beside the program from the schema scripts
# (rebuilt when a script changes), so a fresh data folder is copied from
# them instead of running every script. COPY_FROM names a program whose
# templates step runs first: a template of the same scripts is copied from
# beside it instead of running the scripts again. A template that cannot be
# written fails the build.
function(zq_add_schema_templates program)
  _zq_parse(zq_add_schema_templates "COMMENT;COPY_FROM" "" ${ARGN})
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/schema/*.sql")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/schema-templates.stamp")
  # A script taken away leaves every other script as it was, so the list of
  # scripts is a dependency too; its file is rewritten only when it changes.
  string(REPLACE ";" "\n" listed "${scripts}")
  set(listed_file "${CMAKE_CURRENT_BINARY_DIR}/schema-templates.scripts")
  file(CONFIGURE OUTPUT "${listed_file}" CONTENT "${listed}\n" @ONLY)
  set(from)
  if(ARG_COPY_FROM)
    set(from "$<TARGET_FILE_DIR:${ARG_COPY_FROM}>/schema-templates")
  endif()
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fblock"
    COMMAND ${CMAKE_COMMAND} -E env "FIREBIRD_LOCK=${CMAKE_BINARY_DIR}/fblock"
            $<TARGET_FILE:zq_make_schema_templates> "$<TARGET_FILE_DIR:${program}>/schema-templates"
            "${PROJECT_SOURCE_DIR}/schema" "${stamp}" ${from}
    DEPENDS zq_make_schema_templates ${scripts} "${listed_file}"
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
  add_custom_target(${program}_schema_templates ALL DEPENDS "${stamp}")
  if(ARG_COPY_FROM)
    add_dependencies(${program}_schema_templates ${ARG_COPY_FROM}_schema_templates)
  endif()
  add_dependencies(${program} ${program}_schema_templates)
endfunction()
