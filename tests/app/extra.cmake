# The command-line tests run stikora-cli against the port tests' TCP listeners and private spooler.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/printing/ports/PortTestSupport.cpp)
find_package(Cups REQUIRED)
target_link_libraries(${TEST_TARGET} PRIVATE Cups::Cups)
