# Plants one fault at a time in a small tree laid out like the repository's and shows that
# CheckLayers.cmake fails on it, naming the fault; the tree without a fault passes.
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK_DIR=<scratch folder> -P PlantedFaults.cmake
cmake_minimum_required(VERSION 3.20)

# The fault-free tree: a file and what it includes (comma-separated, "-" for nothing).
set(tree
  "app/App.cpp|app/library/home/Home.h"
  "app/model/Entity.h|platform/core/Object.h"
  "app/foundation/base/Singleton.h|app/model/Entity.h"
  "app/catalogue/Store.h|app/foundation/base/Singleton.h"
  "app/library/covers/Cover.h|app/catalogue/Store.h"
  "app/library/list/List.h|app/library/covers/Cover.h"
  "app/library/list/Row.h|app/library/list/List.h"
  "app/library/home/Home.h|app/library/list/Row.h,platform/ui/Widgets.h"
  "app/library/LibraryTypes.h|app/library/home/Home.h,app/library/covers/Cover.h"
  "app/players/song/Song.h|app/library/home/Home.h"
  "app/players/stream/Stream.h|-"
  "platform/core/Object.h|-"
  "platform/ui/Widgets.h|platform/core/Object.h")

# name | file planted or changed | what it includes | what the check must say
set(cases
  "clean|-|-|include only downward, with no cycle"
  "up within a folder|app/library/covers/Cover.h|app/library/home/Home.h|app/library/home is above app/library/covers"
  "up between folders|app/model/Entity.h|app/foundation/base/Singleton.h|app/foundation is above app/model"
  "sideways|app/players/song/Song.h|app/players/stream/Stream.h|app/players/song and app/players/stream are on one floor"
  "unranked folder|app/attic/Old.h|app/model/Entity.h|app/attic has no floor"
  "a folder's own file included from inside|app/library/list/List.h|app/library/LibraryTypes.h|the files of app/library itself are above its sub-folders"
  "file outside every folder|platform/Loose.h|-|platform is no room"
  "platform into app|platform/ui/Widgets.h|app/model/Entity.h|the platform knows nothing of the app"
  "up in the platform|platform/core/Object.h|platform/ui/Widgets.h|platform/ui is above platform/core"
  "cycle in a room|app/library/list/List.h|app/library/list/Row.h|include cycle: app/library/list/[LR][a-z]+.h -> app/library/list/[LR][a-z]+.h -> app/library/list/[LR][a-z]+.h"
  "a source and its header|platform/ui/Widgets.cpp|platform/ui/Widgets.h|with no cycle")

function(write_file root path includes)
  set(text "#pragma once\n")
  if(NOT includes STREQUAL "-")
    foreach(header ${includes})
      string(APPEND text "#include \"${header}\"\n")
    endforeach()
  endif()
  file(WRITE ${root}/${path} "${text}")
endfunction()

set(failures "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 planted)
  list(GET fields 2 includes)
  list(GET fields 3 expected)
  string(MAKE_C_IDENTIFIER "${name}" id)
  set(root ${WORK_DIR}/${id})
  file(REMOVE_RECURSE ${root})
  foreach(entry ${tree})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 headers)
    string(REPLACE "," ";" headers "${headers}")
    write_file(${root} ${path} "${headers}")
  endforeach()
  if(NOT planted STREQUAL "-")
    set(headers "${includes}")
    # A planted include adds to what the file included before.
    foreach(entry ${tree})
      if(entry MATCHES "^${planted}\\|(.*)$" AND NOT CMAKE_MATCH_1 STREQUAL "-")
        string(REPLACE "," ";" before "${CMAKE_MATCH_1}")
        list(APPEND headers ${before})
        list(REMOVE_ITEM headers "-")
      endif()
    endforeach()
    write_file(${root} ${planted} "${headers}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${said}")
  if(expected MATCHES "no cycle$")
    set(should_pass TRUE)
  else()
    set(should_pass FALSE)
  endif()
  if(should_pass AND NOT status EQUAL 0)
    list(APPEND failures "${name}: the check failed: ${said}")
  elseif(NOT should_pass AND status EQUAL 0)
    list(APPEND failures "${name}: the check passed")
  elseif(NOT said MATCHES "${expected}")
    list(APPEND failures "${name}: the check did not say \"${expected}\": ${said}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Planted faults:\n  ${text}")
endif()
list(LENGTH cases count)
message(STATUS "${count} planted trees judged as expected")
