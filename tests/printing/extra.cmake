# The barcode decoding checks reuse the barcode object suites' ZXing helper.
if(NOT ZXing_FOUND)
  message(FATAL_ERROR "tests/printing needs ZXing (libzxing-dev)")
endif()
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/barcode/BarcodeTestSupport.cpp)
target_compile_definitions(${TEST_TARGET} PRIVATE ZX_USE_UTF8=1)
# The maintenance commands reach the port tests' serial pairs and TCP listeners and a private
# CUPS server.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/printing/ports/PortTestSupport.cpp)
target_link_libraries(${TEST_TARGET} PRIVATE stikora_cups_fixture)
