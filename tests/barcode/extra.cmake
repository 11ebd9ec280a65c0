# The barcode suites decode what the encoders draw; without ZXing they cannot prove anything.
if(NOT ZXing_FOUND)
  message(FATAL_ERROR "tests/barcode needs ZXing (libzxing-dev)")
endif()
target_compile_definitions(${TEST_TARGET} PRIVATE ZX_USE_UTF8=1)
