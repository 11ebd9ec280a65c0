# Printing: the port transports (ports/) need the spooler and USB libraries.
find_package(Cups REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBUSB REQUIRED IMPORTED_TARGET libusb-1.0)
target_link_libraries(stikora_core PRIVATE Cups::Cups PkgConfig::LIBUSB)
