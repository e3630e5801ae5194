# Third-party packages, found once for the whole tree.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network SerialPort Test)
find_package(Threads REQUIRED)

# Debian's firebird-dev ships no pkg-config or CMake file.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_CLIENT_LIBRARY NAMES fbclient REQUIRED)
add_library(Firebird::fbclient UNKNOWN IMPORTED)
set_target_properties(Firebird::fbclient PROPERTIES
  IMPORTED_LOCATION "${FIREBIRD_CLIENT_LIBRARY}"
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${FIREBIRD_INCLUDE_DIR}")

find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibXml2 REQUIRED)
# The smart-card layer of the ID-card check (pcsc-lite).
find_package(PkgConfig REQUIRED)
pkg_check_modules(PCSCLITE REQUIRED IMPORTED_TARGET libpcsclite)

# The text printer's spooler (CUPS; Debian's libcups2-dev ships no
# pkg-config file).
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
find_library(CUPS_LIBRARY NAMES cups REQUIRED)
add_library(Cups::cups UNKNOWN IMPORTED)
set_target_properties(Cups::cups PROPERTIES
  IMPORTED_LOCATION "${CUPS_LIBRARY}"
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${CUPS_INCLUDE_DIR}")

# QR codes of the printed sheets (libzint-dev ships no pkg-config or CMake file).
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY NAMES zint REQUIRED)
add_library(Zint::zint UNKNOWN IMPORTED)
set_target_properties(Zint::zint PROPERTIES
  IMPORTED_LOCATION "${ZINT_LIBRARY}"
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ZINT_INCLUDE_DIR}")

if(ZQ_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
