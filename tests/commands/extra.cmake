# The barcode decoding checks reuse the barcode object suites' ZXing helper.
if(NOT ZXing_FOUND)
  message(FATAL_ERROR "tests/commands needs ZXing (libzxing-dev)")
endif()
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/barcodeobj/BarCodeObjSupport.cpp)
target_include_directories(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/barcodeobj)
target_compile_definitions(${TEST_TARGET} PRIVATE ZX_USE_UTF8=1)
