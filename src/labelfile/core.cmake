# The label file reader and writer and the label description in JSON belong to the core library.
stikora_core_sources(LABELFILE_SOURCES labelfile)
target_sources(stikora_core PRIVATE ${LABELFILE_SOURCES})
