# The barcode object suites decode what the object draws; without ZXing they cannot prove anything.
if(NOT ZXing_FOUND)
  message(FATAL_ERROR "tests/barcodeobj needs ZXing (libzxing-dev)")
endif()
target_compile_definitions(${TEST_TARGET} PRIVATE ZX_USE_UTF8=1)
