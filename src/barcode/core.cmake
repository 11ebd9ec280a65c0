# The barcode object draws PDF417 through the Stripecode library and QR through libqrencode.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
target_link_libraries(stikora_core PRIVATE Stripecode PkgConfig::QRENCODE)
