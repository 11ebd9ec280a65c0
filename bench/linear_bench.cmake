# The linear encoder benchmark runs libzint beside Stikora's encoders for comparison.
find_library(ZINT_LIBRARY zint REQUIRED)
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
target_include_directories(${BENCH_TARGET} PRIVATE ${ZINT_INCLUDE_DIR})
target_link_libraries(${BENCH_TARGET} PRIVATE ${ZINT_LIBRARY})
