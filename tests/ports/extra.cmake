# The port tests talk to their private spooler directly and run the command-line tool.
find_package(Cups REQUIRED)
target_link_libraries(${TEST_TARGET} PRIVATE Cups::Cups)
add_dependencies(${TEST_TARGET} stikora-cli)
target_compile_definitions(${TEST_TARGET} PRIVATE STIKORA_CLI_PATH="$<TARGET_FILE:stikora-cli>")
