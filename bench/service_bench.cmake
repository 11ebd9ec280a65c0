# The print service benchmark runs stikora-cli serve itself.
add_dependencies(${BENCH_TARGET} stikora-cli)
target_compile_definitions(${BENCH_TARGET} PRIVATE STIKORA_CLI_PATH="$<TARGET_FILE:stikora-cli>")
