# The replay test feeds the corpora through the fuzz targets' own readers.
target_sources(${TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/FuzzInputs.cpp)
target_include_directories(${TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
target_link_libraries(${TEST_TARGET} PRIVATE keladdprinter_parts)
