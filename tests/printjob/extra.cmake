# The command-line print runs the tool against a TCP listener of the port tests' support.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ports/PortTestSupport.cpp)
add_dependencies(${TEST_TARGET} stikora-cli)
target_compile_definitions(${TEST_TARGET} PRIVATE STIKORA_CLI_PATH="$<TARGET_FILE:stikora-cli>")
# ... and through a private spooler.
find_package(Cups REQUIRED)
target_link_libraries(${TEST_TARGET} PRIVATE Cups::Cups)
