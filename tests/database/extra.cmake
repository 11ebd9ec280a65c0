# The .xlsx fixtures are written with libxlsxwriter, independent of the reader under test.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::XLSXWRITER)
# Hostile workbooks are put together part by part with libzip.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::LIBZIP)
