# Printing: the port transports (ports/) need the spooler and USB libraries.
find_package(Cups REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBUSB REQUIRED IMPORTED_TARGET libusb-1.0)
target_link_libraries(stikora_core PRIVATE Cups::Cups PkgConfig::LIBUSB)
# "Auto Get IP" browses for network printers through the mDNS daemon.
pkg_check_modules(AVAHI REQUIRED IMPORTED_TARGET avahi-client)
target_link_libraries(stikora_core PRIVATE PkgConfig::AVAHI)
# The port conversion dialog reads and moves the driver printer's port through the printer
# installation library.
target_link_libraries(stikora_core PRIVATE KelAddPrinter)
