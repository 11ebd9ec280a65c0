# The port tests talk to their private spooler directly.
find_package(Cups REQUIRED)
target_link_libraries(${TEST_TARGET} PRIVATE Cups::Cups)
