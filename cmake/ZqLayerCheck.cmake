# zq_check_layers(LAYERS "folder..." ... [SEPARATE "folder..." ...]
#                 [EXCEPT "lib -> dep" ...] [EXCEPT_FILE file]):
# fails the configure step when one of our libraries or executables links a
# library of a higher layer. LAYERS lists the layers lowest first; each
# argument is one layer, a space-separated list of the top folders it holds
# (the folders of one layer may use each other). A target's layer is the
# layer of the top folder of the CMakeLists.txt that made it: an executable
# of a program folder (a generator, a tool) is held like its libraries, so
# that it links no other program's library either. Targets outside every
# listed folder (tests, fuzz targets, benchmarks) and imported ones are not
# checked.
# Only the direct links count: a link that runs down and down again cannot
# end higher. SEPARATE names folders of one layer that must not use each
# other all the same (each argument one such group, space-separated): a
# library of one links no library of another. EXCEPT names single links that
# are known to break these rules and are being moved; EXCEPT_FILE adds those
# of a file, one "lib -> dep" a line (# starts a comment). Each must still
# exist, so that a stale entry is noticed.
# Called once at the end of the top CMakeLists.txt, when every target is
# known. Uses the link reading of ZqLinkCheck.cmake.

function(zq_check_layers)
  cmake_parse_arguments(ARG "" "EXCEPT_FILE" "LAYERS;SEPARATE;EXCEPT" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_LAYERS)
    message(FATAL_ERROR "zq_check_layers(LAYERS \"folder...\"... [SEPARATE \"folder...\"...] "
      "[EXCEPT \"lib -> dep\"...] [EXCEPT_FILE file])")
  endif()
  set(except_where "EXCEPT")
  if(ARG_EXCEPT_FILE)
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ARG_EXCEPT_FILE}")
    file(STRINGS "${ARG_EXCEPT_FILE}" listed REGEX "^[^#]*->")
    foreach(line IN LISTS listed)
      string(STRIP "${line}" line)
      list(APPEND ARG_EXCEPT "${line}")
    endforeach()
    file(RELATIVE_PATH except_file "${CMAKE_SOURCE_DIR}" "${ARG_EXCEPT_FILE}")
    set(except_where "EXCEPT or ${except_file}")
  endif()
  # group_<folder> is the group of SEPARATE folders a top folder is in.
  set(group 0)
  foreach(separate IN LISTS ARG_SEPARATE)
    math(EXPR group "${group} + 1")
    string(REPLACE " " ";" folders "${separate}")
    foreach(folder IN LISTS folders)
      set(group_${folder} ${group})
    endforeach()
  endforeach()
  # layer_<folder> is the rank of a top folder, name_<rank> the layer's name.
  set(rank 0)
  foreach(layer IN LISTS ARG_LAYERS)
    math(EXPR rank "${rank} + 1")
    string(REPLACE " " ";" folders "${layer}")
    set(name_${rank} "${layer}")
    foreach(folder IN LISTS folders)
      if(DEFINED layer_${folder})
        message(FATAL_ERROR "zq_check_layers: folder ${folder} is in two layers")
      endif()
      set(layer_${folder} ${rank})
    endforeach()
  endforeach()
  # The layer of every library and executable, from the folder its
  # CMakeLists.txt is in.
  get_property(subdirs DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
  set(libraries "")
  foreach(dir IN LISTS subdirs)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
    string(REGEX REPLACE "/.*" "" top "${rel}")
    if(NOT DEFINED layer_${top})
      continue()
    endif()
    _zq_targets_below("${dir}" "^((STATIC|SHARED|MODULE|OBJECT)_LIBRARY|EXECUTABLE)$" targets)
    foreach(target IN LISTS targets)
      set(of_${target} ${layer_${top}})
      # The folder named in a message is the target's own, which may lie
      # below the one the top CMakeLists.txt adds.
      get_target_property(own_dir "${target}" SOURCE_DIR)
      file(RELATIVE_PATH folder_${target} "${CMAKE_SOURCE_DIR}" "${own_dir}")
      set(top_${target} "${top}")
      list(APPEND libraries "${target}")
    endforeach()
  endforeach()
  set(used_exceptions "")
  set(faults "")
  set(across "")
  foreach(lib IN LISTS libraries)
    _zq_link_direct("${lib}" deps)
    foreach(dep IN LISTS deps)
      if(NOT DEFINED of_${dep})
        continue()
      endif()
      set(link "${lib} -> ${dep}")
      if(of_${dep} GREATER of_${lib})
        string(CONCAT fault "\n  ${lib} (folder ${folder_${lib}}, layer ${name_${of_${lib}}}) links"
          " ${dep} (folder ${folder_${dep}}, layer ${name_${of_${dep}}})")
        set(kind faults)
      elseif(NOT "${top_${dep}}" STREQUAL "${top_${lib}}" AND DEFINED group_${top_${lib}}
             AND "${group_${top_${lib}}}" STREQUAL "${group_${top_${dep}}}")
        set(fault "\n  ${lib} (folder ${folder_${lib}}) links ${dep} (folder ${folder_${dep}})")
        set(kind across)
      else()
        continue()
      endif()
      if(link IN_LIST ARG_EXCEPT)
        list(APPEND used_exceptions "${link}")
        continue()
      endif()
      string(APPEND ${kind} "${fault}")
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR
      "A library links a library of a higher layer:${faults}\n"
      "Move the code it uses down, or give the lower library a small interface that the "
      "program's start-up fills.")
  endif()
  if(across)
    message(FATAL_ERROR
      "A library of one program links a library of another program:${across}\n"
      "Move the code both use down to a shared layer, or give the program a small interface "
      "that its start-up fills.")
  endif()
  foreach(link IN LISTS ARG_EXCEPT)
    if(NOT link IN_LIST used_exceptions)
      message(FATAL_ERROR "zq_check_layers: an excepted link no longer runs up a layer "
        "or across separate folders:\n  ${link} (remove it from ${except_where})")
    endif()
  endforeach()
endfunction()
