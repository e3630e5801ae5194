# zq_check_layers(LAYERS "folder..." ... [EXCEPT "lib -> dep" ...]):
# fails the configure step when one of our libraries links a library of a
# higher layer. LAYERS lists the layers lowest first; each argument is one
# layer, a space-separated list of the top folders it holds (the folders of
# one layer may use each other). A library's layer is the layer of the top
# folder of the CMakeLists.txt that made it; libraries outside every listed
# folder (tests, fuzz targets, benchmarks) and imported ones are not checked.
# Only the direct links count: a link that runs down and down again cannot
# end higher. EXCEPT names single links that are known to run up and are
# being moved; each must still exist, so that a stale entry is noticed.
# Called once at the end of the top CMakeLists.txt, when every target is
# known. Uses the link reading of ZqLinkCheck.cmake.

function(zq_check_layers)
  cmake_parse_arguments(ARG "" "" "LAYERS;EXCEPT" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_LAYERS)
    message(FATAL_ERROR "zq_check_layers(LAYERS \"folder...\"... [EXCEPT \"lib -> dep\"...])")
  endif()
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
  # The layer of every library, from the folder its CMakeLists.txt is in.
  get_property(subdirs DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
  set(libraries "")
  foreach(dir IN LISTS subdirs)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
    string(REGEX REPLACE "/.*" "" top "${rel}")
    if(NOT DEFINED layer_${top})
      continue()
    endif()
    _zq_targets_below("${dir}" "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$" targets)
    foreach(target IN LISTS targets)
      set(of_${target} ${layer_${top}})
      set(folder_${target} "${rel}")
      list(APPEND libraries "${target}")
    endforeach()
  endforeach()
  set(used_exceptions "")
  set(faults "")
  foreach(lib IN LISTS libraries)
    _zq_link_direct("${lib}" deps)
    foreach(dep IN LISTS deps)
      if(NOT DEFINED of_${dep} OR NOT of_${dep} GREATER of_${lib})
        continue()
      endif()
      set(link "${lib} -> ${dep}")
      if(link IN_LIST ARG_EXCEPT)
        list(APPEND used_exceptions "${link}")
        continue()
      endif()
      string(APPEND faults
        "\n  ${lib} (folder ${folder_${lib}}, layer ${name_${of_${lib}}}) links"
        " ${dep} (folder ${folder_${dep}}, layer ${name_${of_${dep}}})")
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR
      "A library links a library of a higher layer:${faults}\n"
      "Move the code it uses down, or give the lower library a small interface that the "
      "program's start-up fills.")
  endif()
  foreach(link IN LISTS ARG_EXCEPT)
    if(NOT link IN_LIST used_exceptions)
      message(FATAL_ERROR "zq_check_layers: an excepted link no longer runs up a layer:\n"
        "  ${link} (remove it from EXCEPT)")
    endif()
  endforeach()
endfunction()
