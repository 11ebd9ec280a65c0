# The DataMatrix benchmark sets Cellmark beside two other encoders; only it links them.
target_link_libraries(${BENCH_TARGET} PRIVATE Cellmark zint dmtx)
