# velmoro_glob_library(NAME [DEPS libs...] [LIBS external...] [REGISTERS header]): a library of every
# .cpp in the folder and its subfolders (one subfolder per topic).
function(velmoro_glob_library name)
  cmake_parse_arguments(ARG "" "REGISTERS" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  velmoro_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS} LIBS ${ARG_LIBS} REGISTERS ${ARG_REGISTERS})
endfunction()

# velmoro_glob_test(NAME USES libs... [LIBS external...]): one test program of every *Test.cpp and
# *Support.cpp in the folder.
function(velmoro_glob_test name)
  cmake_parse_arguments(ARG "" "" "USES;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*Support.cpp)
  velmoro_test(${name} SOURCES ${sources} USES ${ARG_USES} LIBS ${ARG_LIBS})
endfunction()
