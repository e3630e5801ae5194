# The precompiled headers: the standard and Qt headers that nearly every file
# of the tree includes (counted over the sources: QString, the containers,
# the widgets of the windows, gtest in the tests), parsed once per build
# instead of once per file.
#
# A precompiled header is only valid for files compiled with the same
# options, so there are a few of them, each built by a small holder target
# and reused (REUSE_FROM) by every target of the same kind:
#   zq_pch_code_core     links Qt Core (and maybe Gui), no widgets
#   zq_pch_code_widgets  links Qt Widgets
#   zq_pch_test_core / zq_pch_test_widgets   the same with gtest, for tests
# and a _pic variant of each for position-independent code (the shared
# libraries of ZQ_SHARED_LIBS), an _mt one for targets compiled with
# -pthread (pcsclite's flags). A target that links no Qt gets none.
# GCC checks each use (-Winvalid-pch, which CMake adds): a header that does
# not fit the file's options is a warning, and the build warns about none.
#
# Under ccache, a file that uses a precompiled header is cached only with
# these settings; the build sets them itself (CMakeLists.txt's launcher).

set(_zq_pch_std
  <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <string> <utility> <vector>)
set(_zq_pch_qt_core
  <QByteArray> <QBuffer> <QCoreApplication> <QDate> <QDateTime> <QDir> <QElapsedTimer> <QFile>
  <QFileInfo> <QHash> <QIODevice> <QList> <QLocale> <QObject> <QPointer> <QRegularExpression>
  <QSet> <QString> <QStringList> <QTemporaryDir> <QTimer> <QVariant> <QVariantMap>)
set(_zq_pch_qt_widgets
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFormLayout> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMdiArea>
  <QMdiSubWindow> <QMenu> <QPlainTextEdit> <QPushButton> <QRadioButton> <QTabWidget>
  <QTableView> <QToolButton> <QVBoxLayout>)
set(_zq_pch_test <gtest/gtest.h>)

# What a target's compile sees: the libraries it links itself and those that
# they pass on to their users (not a static library's private ones, which
# reach only the link), with aliases resolved.
function(_zq_pch_compile_closure target out)
  set(queue "")
  get_target_property(values ${target} LINK_LIBRARIES)
  if(values)
    list(APPEND queue ${values})
  endif()
  set(seen "")
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "\\$<" OR NOT TARGET "${item}")
      continue()
    endif()
    _zq_link_resolve("${item}" item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${item}")
    get_target_property(next "${item}" INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# Which precompiled header fits a target: its Qt ("widgets", "core" or ""
# for none) and "_mt" when it compiles with -pthread (which defines
# _REENTRANT; a header made without it does not fit).
function(_zq_pch_fit target flavor_out threads_out)
  _zq_pch_compile_closure(${target} closure)
  _zq_link_resolve(Qt6::Widgets widgets)
  _zq_link_resolve(Qt6::Core core)
  set(flavor "")
  if(widgets IN_LIST closure)
    set(flavor widgets)
  elseif(core IN_LIST closure)
    set(flavor core)
  endif()
  set(threads "")
  foreach(item IN LISTS closure)
    get_target_property(options "${item}" INTERFACE_COMPILE_OPTIONS)
    if(options MATCHES "-pthread")
      set(threads _mt)
    endif()
  endforeach()
  set(${flavor_out} "${flavor}" PARENT_SCOPE)
  set(${threads_out} "${threads}" PARENT_SCOPE)
endfunction()

# The holder of one precompiled header, made on first use.
function(_zq_pch_holder kind flavor pic out)
  set(holder zq_pch_${kind}_${flavor}${pic})
  if(NOT TARGET ${holder})
    set(source "${CMAKE_BINARY_DIR}/zq_pch/${holder}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Only the precompiled header of this target is used.\n")
    add_library(${holder} OBJECT "${source}")
    _zq_common(${holder})
    set(headers ${_zq_pch_std} ${_zq_pch_qt_core})
    if(flavor STREQUAL "widgets")
      target_link_libraries(${holder} PRIVATE Qt6::Widgets)
      list(APPEND headers ${_zq_pch_qt_widgets})
    else()
      target_link_libraries(${holder} PRIVATE Qt6::Core)
    endif()
    if(kind STREQUAL "test")
      target_link_libraries(${holder} PRIVATE GTest::gtest)
      list(APPEND headers ${_zq_pch_test})
      _zq_unity_test_options(${holder})
    endif()
    if(pic MATCHES "_pic")
      set_target_properties(${holder} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    if(pic MATCHES "_mt")
      target_compile_options(${holder} PRIVATE -pthread)
    endif()
    set_target_properties(${holder} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
    target_precompile_headers(${holder} PRIVATE ${headers})
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

# zq_use_precompiled_headers(target code|test): gives target the precompiled
# header of its kind.
function(zq_use_precompiled_headers target kind)
  _zq_pch_fit(${target} flavor threads)
  if(NOT flavor)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY" OR pic)
    set(pic _pic)
  else()
    set(pic "")
  endif()
  string(APPEND pic "${threads}")
  _zq_pch_holder(${kind} ${flavor} "${pic}" holder)
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()
