# Shared build rules: each source folder is two static libraries, found by
# glob so that adding a file needs no edit here, with warnings on.
#
#   claimsdesk_<folder>      the files of <folder> outside its ui/ folder:
#                            rules, data and procedures. Links no widgets.
#   claimsdesk_<folder>_ui   the files of <folder>/ui/: the windows. Links
#                            the folder's core and the widgets.
#
# Core libraries link Qt's Core, Gui and Sql only, so a widget header is not
# found there; claimsdesk_core_check (below the folders) links every core
# object without the widgets, so a widget called from a core fails the build.

set(CLAIMSDESK_CORE_QT Qt6::Core Qt6::Gui Qt6::Sql)
set(CLAIMSDESK_UI_QT Qt6::Widgets Qt6::PrintSupport)
set(CLAIMSDESK_QT_LIBS ${CLAIMSDESK_CORE_QT} ${CLAIMSDESK_UI_QT})
set(CLAIMSDESK_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
set_property(GLOBAL PROPERTY CLAIMSDESK_CORE_LIBRARIES "")

# One precompiled header for the cores, one for the windows and the tests.
add_library(claimsdesk_pch_core STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(claimsdesk_pch_core PUBLIC ${CLAIMSDESK_CORE_QT})
target_compile_options(claimsdesk_pch_core PRIVATE ${CLAIMSDESK_WARNINGS})
target_precompile_headers(claimsdesk_pch_core PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_core.h)

add_library(claimsdesk_pch_ui STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(claimsdesk_pch_ui PUBLIC ${CLAIMSDESK_QT_LIBS})
target_compile_options(claimsdesk_pch_ui PRIVATE ${CLAIMSDESK_WARNINGS})
target_precompile_headers(claimsdesk_pch_ui PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_core.h
                          ${PROJECT_SOURCE_DIR}/cmake/pch_ui.h)

# claimsdesk_use_pch(<target> CORE|UI)
function(claimsdesk_use_pch target kind)
  if(kind STREQUAL "CORE")
    target_precompile_headers(${target} REUSE_FROM claimsdesk_pch_core)
  else()
    target_precompile_headers(${target} REUSE_FROM claimsdesk_pch_ui)
  endif()
endfunction()

# The meta-object compiler must look again when the globbed file list
# changes (a new window's header), not only when a known file changes: the
# list is written into a header of the target, which the compiler's scan
# depends on, and rewritten only when the list changes.
function(claimsdesk_watch_sources target)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.h)
  list(JOIN ARGN "\n// " listing)
  file(CONFIGURE OUTPUT ${stamp} CONTENT "// Sources of ${target}:\n// ${listing}\n")
  target_sources(${target} PRIVATE ${stamp})
endfunction()

# One static (or object) library of the given sources, or an interface
# library when there are none, so that a folder whose code has not landed
# yet still links.
function(claimsdesk_add_target target kind object sources deps qt)
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${deps} ${qt})
    return()
  endif()
  if(object)
    add_library(${target} OBJECT ${sources})
  else()
    add_library(${target} STATIC ${sources})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${deps} ${qt})
  target_compile_options(${target} PRIVATE ${CLAIMSDESK_WARNINGS})
  claimsdesk_use_pch(${target} ${kind})
  claimsdesk_watch_sources(${target} ${sources})
  if(kind STREQUAL "CORE")
    set_property(GLOBAL APPEND PROPERTY CLAIMSDESK_CORE_LIBRARIES ${target})
  endif()
endfunction()

# claimsdesk_library(<folder> [DEPENDS lib...] [OBJECT] [WIDGETS])
#   DEPENDS  the core libraries of the folders below that it uses; the
#            windows link their windows too
#   OBJECT   an object library (every executable links all of it)
#   WIDGETS  the whole folder is windows (the program's top): one library,
#            claimsdesk_<folder>, with the widgets
function(claimsdesk_library folder)
  cmake_parse_arguments(ARG "OBJECT;WIDGETS" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(ui_deps)
  foreach(dep ${ARG_DEPENDS})
    if(TARGET ${dep}_ui)
      list(APPEND ui_deps ${dep}_ui)
    else()
      list(APPEND ui_deps ${dep})
    endif()
  endforeach()
  if(ARG_WIDGETS)
    claimsdesk_add_target(claimsdesk_${folder} UI FALSE "${sources}" "${ui_deps}" "${CLAIMSDESK_QT_LIBS}")
    return()
  endif()
  set(ui_sources ${sources})
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/ui/")
  list(FILTER ui_sources INCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/ui/")
  claimsdesk_add_target(claimsdesk_${folder} CORE "${ARG_OBJECT}" "${sources}" "${ARG_DEPENDS}" "${CLAIMSDESK_CORE_QT}")
  claimsdesk_add_target(claimsdesk_${folder}_ui UI FALSE "${ui_sources}"
                        "claimsdesk_${folder};${ui_deps}" "${CLAIMSDESK_QT_LIBS}")
endfunction()

# Every core object linked without the widgets: a core that calls a widget
# does not link. Called once all folders are added.
function(claimsdesk_core_check)
  get_property(cores GLOBAL PROPERTY CLAIMSDESK_CORE_LIBRARIES)
  set(objects)
  foreach(lib ${cores})
    list(APPEND objects $<TARGET_OBJECTS:${lib}>)
  endforeach()
  add_executable(claimsdesk_core_check ${PROJECT_SOURCE_DIR}/cmake/core_check.cpp ${objects})
  # The libraries bring what the objects use from outside (SQLite, zint, ...).
  target_link_libraries(claimsdesk_core_check PRIVATE ${cores} ${CLAIMSDESK_CORE_QT})
  target_compile_options(claimsdesk_core_check PRIVATE ${CLAIMSDESK_WARNINGS})
endfunction()
