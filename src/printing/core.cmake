# Printing: the port transports live in ports/ and need the spooler and USB libraries.
file(GLOB STIKORA_PORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/printing/ports/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/printing/ports/*.h)
target_sources(stikora_core PRIVATE ${STIKORA_PORT_SOURCES})

find_package(Cups REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBUSB REQUIRED IMPORTED_TARGET libusb-1.0)
target_link_libraries(stikora_core PRIVATE Cups::Cups PkgConfig::LIBUSB)
