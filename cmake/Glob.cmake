# velmoro_glob_library(NAME DIR [DEPS candidates...] [LIBS external...]): a library of every .cpp
# in the folder, depending on those of the candidate libraries that exist in this build.
function(velmoro_glob_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(deps "")
  foreach(d ${ARG_DEPS})
    if(TARGET ${d})
      list(APPEND deps ${d})
    endif()
  endforeach()
  if(NOT sources)
    # An empty folder still gives a target, so others may depend on it.
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  velmoro_library(${name} SOURCES ${sources} DEPS ${deps} LIBS ${ARG_LIBS})
endfunction()

# velmoro_glob_test(NAME USES candidates... [LIBS external...]): one test program of every
# *Test.cpp in the folder.
function(velmoro_glob_test name)
  cmake_parse_arguments(ARG "" "" "USES;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*Support.cpp)
  if(NOT sources)
    return()
  endif()
  set(uses "")
  foreach(d ${ARG_USES})
    if(TARGET ${d})
      list(APPEND uses ${d})
    endif()
  endforeach()
  velmoro_test(${name} SOURCES ${sources} USES ${uses} LIBS ${ARG_LIBS})
endfunction()
