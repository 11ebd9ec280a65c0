# Helpers shared by the source, test and benchmark folders.

# Core sources of a subsystem: every source in src/<subsystem>/ and its core sub-folders
# (printing/ports), not in its ui/ folder nor in app/main/ (the program entries).
function(stikora_core_sources out)
  set(result)
  foreach(sub IN LISTS ARGN)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/${sub}/*.cpp ${PROJECT_SOURCE_DIR}/src/${sub}/*.h)
    list(FILTER files EXCLUDE REGEX "/src/${sub}/(ui|main)/")
    list(APPEND result ${files})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Widget sources of a subsystem: every .cpp in src/<subsystem>/ui/.
function(stikora_ui_sources out)
  set(result)
  foreach(sub IN LISTS ARGN)
    file(GLOB files CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/${sub}/ui/*.cpp ${PROJECT_SOURCE_DIR}/src/${sub}/ui/*.h)
    list(APPEND result ${files})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
