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
# libraries of ZQ_SHARED_LIBS). A target that links no Qt gets none.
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

# Which Qt a target's code sees: "widgets", "core" or "" (none), through
# everything it links. Remembered per target, since the libraries are shared.
function(_zq_pch_flavor target out)
  get_property(known GLOBAL PROPERTY ZQ_PCH_FLAVOR_${target} SET)
  if(known)
    get_property(flavor GLOBAL PROPERTY ZQ_PCH_FLAVOR_${target})
    set(${out} "${flavor}" PARENT_SCOPE)
    return()
  endif()
  # Guards against a cycle while this one is being worked out.
  set_property(GLOBAL PROPERTY ZQ_PCH_FLAVOR_${target} "")
  set(flavor "")
  if(target STREQUAL "Qt6::Widgets")
    set(flavor widgets)
  elseif(target STREQUAL "Qt6::Core")
    set(flavor core)
  elseif(NOT target MATCHES "^Qt6::")
    _zq_link_direct("${target}" deps)
    foreach(dep IN LISTS deps)
      _zq_pch_flavor("${dep}" dep_flavor)
      if(dep_flavor STREQUAL "widgets")
        set(flavor widgets)
        break()
      elseif(dep_flavor STREQUAL "core")
        set(flavor core)
      endif()
    endforeach()
  else()
    # Another Qt module: Core, or Widgets through what it links.
    _zq_link_direct("${target}" deps)
    set(flavor core)
    foreach(dep IN LISTS deps)
      _zq_pch_flavor("${dep}" dep_flavor)
      if(dep_flavor STREQUAL "widgets")
        set(flavor widgets)
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY ZQ_PCH_FLAVOR_${target} "${flavor}")
  set(${out} "${flavor}" PARENT_SCOPE)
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
    endif()
    if(pic)
      set_target_properties(${holder} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    set_target_properties(${holder} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
    target_precompile_headers(${holder} PRIVATE ${headers})
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

# zq_use_precompiled_headers(target code|test): gives target the precompiled
# header of its kind.
function(zq_use_precompiled_headers target kind)
  _zq_pch_flavor(${target} flavor)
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
  _zq_pch_holder(${kind} ${flavor} "${pic}" holder)
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()
