# The PDF417 benchmark encodes with Stripecode and, side by side, with libzint when it is installed.
target_link_libraries(${BENCH_TARGET} PRIVATE Stripecode)
find_path(ZINT_INCLUDE_DIR zint.h)
find_library(ZINT_LIBRARY zint)
if(ZINT_INCLUDE_DIR AND ZINT_LIBRARY)
  target_include_directories(${BENCH_TARGET} PRIVATE ${ZINT_INCLUDE_DIR})
  target_link_libraries(${BENCH_TARGET} PRIVATE ${ZINT_LIBRARY})
  target_compile_definitions(${BENCH_TARGET} PRIVATE STIKORA_HAVE_ZINT=1)
endif()
