# Shared build rules: one static library per source folder, sources found by
# glob so that adding a file needs no edit here, warnings on, and one
# precompiled header of Qt shared by every target.

set(CLAIMSDESK_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
set(CLAIMSDESK_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

add_library(claimsdesk_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(claimsdesk_pch PUBLIC ${CLAIMSDESK_QT_LIBS})
target_compile_options(claimsdesk_pch PRIVATE ${CLAIMSDESK_WARNINGS})
target_precompile_headers(claimsdesk_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

function(claimsdesk_use_pch target)
  target_precompile_headers(${target} REUSE_FROM claimsdesk_pch)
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

# claimsdesk_library(<folder> [DEPENDS lib...] [OBJECT])
function(claimsdesk_library folder)
  cmake_parse_arguments(ARG "OBJECT" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(target claimsdesk_${folder})
  if(NOT sources)
    # A folder whose code has not landed yet still links.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS} ${CLAIMSDESK_QT_LIBS})
    return()
  endif()
  if(ARG_OBJECT)
    add_library(${target} OBJECT ${sources})
  else()
    add_library(${target} STATIC ${sources})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${CLAIMSDESK_QT_LIBS})
  target_compile_options(${target} PRIVATE ${CLAIMSDESK_WARNINGS})
  claimsdesk_use_pch(${target})
  claimsdesk_watch_sources(${target} ${sources})
endfunction()
