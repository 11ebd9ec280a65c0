# The printer dialogs' suites: scripted prompts, TCP listeners and a private CUPS server of the
# C libraries' fixture; the port conversion suite reads ports back through the installation
# library.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/printing/ports/PortTestSupport.cpp)
target_link_libraries(${TEST_TARGET} PRIVATE stikora_cups_fixture KelAddPrinter)
