# The command-line tests run stikora-cli against the port tests' TCP listeners and private spooler,
# decode its pictures with the barcode suite's ZXing helper, and write its data files with the
# data source suite's independent writers.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/printing/ports/PortTestSupport.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/barcode/BarcodeTestSupport.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/database/Fixtures.cpp)
find_package(Cups REQUIRED)
target_link_libraries(${TEST_TARGET} PRIVATE Cups::Cups)
if(NOT ZXing_FOUND)
  message(FATAL_ERROR "tests/app needs ZXing (libzxing-dev) to read the symbols stikora-cli draws")
endif()
target_compile_definitions(${TEST_TARGET} PRIVATE ZX_USE_UTF8=1)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::XLSXWRITER)
# A file system without working locks, for one test: preloaded into stikora-cli, flock() fails
# with ENOLCK. Not instrumented, so that it can be loaded before the sanitizers' runtime.
add_library(stikora_test_nolocks SHARED ${CMAKE_CURRENT_SOURCE_DIR}/app/NoLocks.c)
target_compile_options(stikora_test_nolocks PRIVATE -fno-sanitize=all)
target_link_options(stikora_test_nolocks PRIVATE -fno-sanitize=all)
add_dependencies(${TEST_TARGET} stikora_test_nolocks)
target_compile_definitions(${TEST_TARGET} PRIVATE STIKORA_NOLOCKS_PATH="$<TARGET_FILE:stikora_test_nolocks>")
