# The service tests print into the port tests' TCP listeners and read previews with the barcode
# suite's ZXing helper.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/printing/ports/PortTestSupport.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/barcode/BarcodeTestSupport.cpp)
if(NOT ZXing_FOUND)
  message(FATAL_ERROR "tests/service needs ZXing (libzxing-dev) to read the previews")
endif()
target_compile_definitions(${TEST_TARGET} PRIVATE ZX_USE_UTF8=1)
