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

# A shared C library `target` in the calling folder: its parts (every .cpp and .h there but
# `exports`) form the static library `parts`, which the tests link too; the shared library holds
# `exports`, takes its public headers from include/, and exports only what the version script
# `map` lists.
function(stikora_c_library target parts exports map)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${exports})
  add_library(${parts} STATIC ${sources})
  target_include_directories(${parts} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/include)
  add_library(${target} SHARED ${exports})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${target} PRIVATE ${parts})
  set_target_properties(${parts} ${target} PROPERTIES
    AUTOMOC OFF POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/${map} -Wl,--exclude-libs,ALL)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${map})
endfunction()
