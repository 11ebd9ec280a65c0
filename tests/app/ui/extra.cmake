# The single-instance test starts the designer itself as a second process.
add_dependencies(${TEST_TARGET} stikora)
target_compile_definitions(${TEST_TARGET} PRIVATE STIKORA_DESIGNER_PATH="$<TARGET_FILE:stikora>")
