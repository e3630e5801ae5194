# zq_forbid_link(LIBRARY lib TARGETS target...): fails the configure step when
# one of TARGETS links LIBRARY, directly or through any library it links,
# naming for each such target the chain that brings it in. Called at the end
# of the top CMakeLists.txt, when every target is known.
#
# zq_non_ui_libraries(out): the libraries made by zq_add_library whose name
# does not end in _ui, the ones that must stay usable without widgets.

include_guard(GLOBAL)

# The targets of the given types (a regular expression over TYPE) made in
# dir or in a folder below it, leaving out the folders of tests, benchmarks
# and fuzz targets: the build's own libraries and programs, for the checks
# over all of them.
function(_zq_targets_below dir types out)
  set(result "")
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type "${target}" TYPE)
    if(type MATCHES "${types}")
      list(APPEND result "${target}")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${sub}")
    if(rel MATCHES "^(tests|bench|fuzz)(/|$)")
      continue()
    endif()
    _zq_targets_below("${sub}" "${types}" below)
    list(APPEND result ${below})
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The real name behind an alias, or the name itself.
function(_zq_link_resolve item out)
  set(resolved "${item}")
  if(TARGET "${item}")
    get_target_property(aliased "${item}" ALIASED_TARGET)
    if(aliased)
      set(resolved "${aliased}")
    endif()
  endif()
  set(${out} "${resolved}" PARENT_SCOPE)
endfunction()

# The libraries target links: its own LINK_LIBRARIES (ours only) and the
# INTERFACE_LINK_LIBRARIES it passes on, with $<LINK_ONLY:x> unwrapped (a
# static library's private dependencies) and other generator expressions left
# out (they only select platform libraries here).
function(_zq_link_direct target out)
  set(items "")
  get_target_property(imported "${target}" IMPORTED)
  set(props INTERFACE_LINK_LIBRARIES)
  if(NOT imported)
    list(APPEND props LINK_LIBRARIES)
  endif()
  foreach(prop IN LISTS props)
    get_target_property(values "${target}" ${prop})
    if(values)
      list(APPEND items ${values})
    endif()
  endforeach()
  set(result "")
  foreach(item IN LISTS items)
    if(item MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
      set(item "${CMAKE_MATCH_1}")
    elseif(item MATCHES "\\$<")
      continue()
    endif()
    if(TARGET "${item}")
      _zq_link_resolve("${item}" item)
      list(APPEND result "${item}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(zq_non_ui_libraries out)
  get_property(all GLOBAL PROPERTY ZQ_LIBRARIES)
  set(result "")
  foreach(lib IN LISTS all)
    if(NOT lib MATCHES "_ui$")
      list(APPEND result "${lib}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(zq_forbid_link)
  cmake_parse_arguments(ARG "" "LIBRARY" "TARGETS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_LIBRARY OR NOT ARG_TARGETS)
    message(FATAL_ERROR "zq_forbid_link(LIBRARY lib TARGETS target...)")
  endif()
  _zq_link_resolve("${ARG_LIBRARY}" forbidden)
  # All offenders at once: one configure run shows the whole list to fix.
  set(offences "")
  foreach(root IN LISTS ARG_TARGETS)
    if(NOT TARGET "${root}")
      message(FATAL_ERROR "zq_forbid_link: ${root} is not a target")
    endif()
    # Breadth-first over the link graph; chain_<t> is the path from root to t.
    set(queue "${root}")
    set(seen "${root}")
    set(chain_${root} "${root}")
    while(queue)
      list(POP_FRONT queue current)
      _zq_link_direct("${current}" next)
      foreach(dep IN LISTS next)
        if(dep IN_LIST seen)
          continue()
        endif()
        list(APPEND seen "${dep}")
        set(chain_${dep} "${chain_${current}} -> ${dep}")
        if(dep STREQUAL forbidden)
          string(APPEND offences "${root} must not link ${ARG_LIBRARY}, but does through\n"
            "  ${chain_${dep}}\n")
          set(queue "")
          break()
        endif()
        list(APPEND queue "${dep}")
      endforeach()
    endwhile()
  endforeach()
  if(offences)
    message(FATAL_ERROR "${offences}"
      "Move the code that needs ${ARG_LIBRARY} into a library that these do not link.")
  endif()
endfunction()
