# Data sources: .xlsx workbooks are zip archives (libzip), .xls workbooks are read by freexl.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
target_link_libraries(stikora_core PRIVATE PkgConfig::LIBZIP PkgConfig::FREEXL)
