# Helpers shared by every folder of the build.
#
# Each platform facility and app subsystem is a static library. A library whose types, asset
# loaders or system the engine must know declares them in one registration function, RegisterTypes,
# in the namespace of its folder (platform/ui/UiTypes.h: platform::ui::RegisterTypes); the
# composition root calls them all (App::RegisterTypes), and each test program calls those of the
# libraries it links, from the file velmoro_test writes for it. Nothing registers itself from a
# static initialiser, so whatever a program reaches is reached from a call and the linker may leave
# the rest out. velmoro_link() adds a library together with everything it depends on, so an
# executable or test names only what it uses directly.

set(VELMORO_RESOURCES_DIR ${CMAKE_SOURCE_DIR}/resources CACHE PATH "The app's built-in resources")

function(velmoro_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
  if(VELMORO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VELMORO_FUZZ)
    # Every library is instrumented for libFuzzer's coverage; only the fuzz programs link its main.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(VELMORO_SANITIZE OR VELMORO_TSAN)
    # The sanitizers' reports need file and line only: line tables build and link much faster than
    # full debug information.
    target_compile_options(${target} PRIVATE -g1)
  endif()
  if(VELMORO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # clang 14's function-type check fails on the resume functions of coroutines (routines).
      target_compile_options(${target} PRIVATE -fno-sanitize=function)
    endif()
  endif()
  if(VELMORO_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# velmoro_library(NAME SOURCES src... [DEPS velmoro_libs...] [LIBS external_targets...]
#                 [REGISTERS folder/NameTypes.h])
# REGISTERS names the header of the library's registration function, folder::RegisterTypes.
# Libraries are made in layer order (the top CMakeLists), which is the order test programs call
# their registration functions in.
function(velmoro_library name)
  cmake_parse_arguments(ARG "" "REGISTERS" "SOURCES;DEPS;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(ARG_REGISTERS)
    set_property(TARGET ${name} PROPERTY VELMORO_REGISTERS "${ARG_REGISTERS}")
    set_property(GLOBAL APPEND PROPERTY VELMORO_REGISTERING_LIBRARIES ${name})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  velmoro_compile_options(${name})
  if(ARG_DEPS OR ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  endif()
  set_property(TARGET ${name} PROPERTY VELMORO_DEPS "${ARG_DEPS}")
endfunction()

function(_velmoro_closure out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue lib)
    if(NOT lib IN_LIST result)
      list(APPEND result ${lib})
      get_property(deps TARGET ${lib} PROPERTY VELMORO_DEPS)
      list(APPEND queue ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# velmoro_link(target velmoro_libs...): links the libraries and all they depend on.
function(velmoro_link target)
  _velmoro_closure(all ${ARGN})
  target_link_libraries(${target} PRIVATE ${all})
endfunction()

# Writes OUT, the definition of platform::testing::RegisterLinkedTypes for a program linking LIBS:
# the registration function of each of those libraries (and of what they depend on), in layer order.
function(_velmoro_registration_source out)
  _velmoro_closure(linked ${ARGN})
  get_property(registering GLOBAL PROPERTY VELMORO_REGISTERING_LIBRARIES)
  set(includes "")
  set(calls "")
  foreach(lib ${registering})
    if(lib IN_LIST linked)
      get_property(header TARGET ${lib} PROPERTY VELMORO_REGISTERS)
      get_filename_component(folder ${header} DIRECTORY)
      string(REPLACE "/" "::" namespace ${folder})
      string(APPEND includes "#include \"${header}\"\n")
      string(APPEND calls "    ${namespace}::RegisterTypes(registry);\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${out} @ONLY CONTENT
"// Written by velmoro_test (cmake/Velmoro.cmake): registers the types of the libraries this test
// program links, in layer order.
${includes}#include \"platform/core/Types.h\"
#include \"tests/support/TestSupport.h\"

void platform::testing::RegisterLinkedTypes([[maybe_unused]] platform::TypeRegistry& registry) {
${calls}}
")
endfunction()

# velmoro_test(NAME SOURCES src... USES velmoro_libs... [LIBS external...] [REGISTERS_ITSELF])
# REGISTERS_ITSELF: the test main registers nothing; the program's tests call the registration
# functions they check.
function(velmoro_test name)
  cmake_parse_arguments(ARG "REGISTERS_ITSELF" "" "SOURCES;USES;LIBS" ${ARGN})
  set(registration ${CMAKE_CURRENT_BINARY_DIR}/${name}_Registration.cpp)
  if(ARG_REGISTERS_ITSELF)
    _velmoro_registration_source(${registration})
  else()
    _velmoro_registration_source(${registration} ${ARG_USES})
  endif()
  add_executable(${name} ${ARG_SOURCES} ${registration})
  velmoro_compile_options(${name})
  velmoro_link(${name} ${ARG_USES} platform_testing)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${ARG_LIBS})
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "VELMORO_RESOURCES=${VELMORO_RESOURCES_DIR};SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
               LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()
