# The floors of the house: every folder of app/ and platform/ is a room on a floor, and a file may
# include only headers of its own room or of rooms on lower floors. app/ has its folders on floors,
# and the folders with sub-folders (foundation, library, players) have floors of their own inside;
# the platform's facilities follow the order of their libraries' dependencies. Files directly in
# app/ (the composition root and main) see everything; platform/ sees nothing of app/. A call that
# must go upward is a hook declared below and filled by the composition root.
#
# Fails on an include that goes up or sideways (between two rooms of one floor, unless listed in
# `sideways`), on a folder with sources and no floor, and on a cycle of file includes.
#   cmake -DSOURCE_DIR=<repo> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.20)

# floor(<n> <room>...): the rooms on floor n, counted from the bottom.
macro(floor n)
  foreach(room ${ARGN})
    set(rank_${room} ${n})
  endforeach()
endmacro()

# The app's folders.
floor(0 app/model)
floor(1 app/foundation)
floor(2 app/catalogue)
floor(3 app/library)
floor(4 app/accounts app/players)

# app/foundation/, by topic.
floor(0 app/foundation/base app/foundation/prefs app/foundation/layout)
floor(1 app/foundation/text app/foundation/analytics app/foundation/sounds)
floor(2 app/foundation/forms app/foundation/actions app/foundation/dialogs)
floor(3 app/foundation/startup app/foundation/gate app/foundation/push)
floor(4 app/foundation/settings)

# app/library/: the filters' rules, the progress record, a content's cover and its parts, the list
# adapter and its rows, the home (its list, chrome and filter buttons), then the landing page.
floor(0 app/library/filters)
floor(1 app/library/progress)
floor(2 app/library/covers app/library/dashboard)
floor(3 app/library/list)
floor(4 app/library/home)
floor(5 app/library/landing)

# app/players/: the players the loaders start, the older stories' scripts above the story player,
# then the scene loaders and the completion trackers.
floor(0 app/players/activities app/players/song app/players/stream)
floor(1 app/players/story)
floor(2 app/players/legacy)
floor(3 app/players/contents app/players/trackers)

# platform/, as its libraries depend on each other.
floor(0 platform/core)
floor(1 platform/storage platform/text)
floor(2 platform/render platform/audio platform/net)
floor(3 platform/anim platform/input)
floor(4 platform/ui platform/physics)
floor(5 platform/video)
floor(6 platform/services)

# Includes allowed between two rooms of one floor, as "from>to". None today.
set(sideways "")

# The room of a path: app (the composition root), app/<folder>, app/<folder>/<sub-folder> for the
# folders whose sub-folders have floors, platform/<facility>, or "" for anything else.
function(room_of path out)
  set(room "")
  if(path MATCHES "^app/[^/]+$")
    set(room app)
  elseif(path MATCHES "^app/([^/]+)/([^/]+)/")
    set(room app/${CMAKE_MATCH_1})
    if(DEFINED rooms_in_app/${CMAKE_MATCH_1})
      set(room app/${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
    endif()
  elseif(path MATCHES "^app/([^/]+)/")
    set(room app/${CMAKE_MATCH_1})
  elseif(path MATCHES "^platform/([^/]+)/")
    set(room platform/${CMAKE_MATCH_1})
  endif()
  set(${out} "${room}" PARENT_SCOPE)
endfunction()

# The folders whose sub-folders are rooms of their own.
get_cmake_property(variables VARIABLES)
foreach(variable ${variables})
  if(variable MATCHES "^rank_app/([^/]+)/[^/]+$")
    set(rooms_in_app/${CMAKE_MATCH_1} TRUE)
  endif()
endforeach()

# The top folder of a room: app/<folder> for a room of app/, the room itself on the platform.
function(top_of room out)
  string(REGEX MATCH "^app/[^/]+" top "${room}")
  if(top STREQUAL "")
    set(top "${room}")
  endif()
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

# Whether room `from` may include room `to`: "" when it may, else why not. Two rooms of one app
# folder compare their own floors; any other two compare the floors of their top folders, and all
# of the platform is below all of app/.
function(check_step from to out)
  set(why "")
  top_of("${from}" a)
  top_of("${to}" b)
  set(own FALSE)
  if(a STREQUAL b AND from STREQUAL a)
    set(own TRUE)
  elseif(a STREQUAL b AND to STREQUAL b)
    set(why "the files of ${b} itself are above its sub-folders")
  elseif(a STREQUAL b)
    set(a "${from}")
    set(b "${to}")
  endif()
  if(own OR why OR from STREQUAL to OR from STREQUAL "app" OR (from MATCHES "^app/" AND to MATCHES "^platform/"))
  elseif(from MATCHES "^platform/" AND to MATCHES "^app")
    set(why "the platform knows nothing of the app")
  elseif(to STREQUAL "app")
    set(why "the composition root is above every room")
  elseif(NOT DEFINED rank_${b})
    set(why "${b} has no floor")
  elseif(rank_${b} LESS rank_${a})
  elseif(rank_${b} EQUAL rank_${a} AND "${from}>${to}" IN_LIST sideways)
  elseif(rank_${b} EQUAL rank_${a})
    set(why "${a} and ${b} are on one floor")
  else()
    set(why "${b} is above ${a}")
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
list(SORT files)
set(faults "")
set(nodes "")
foreach(file ${files})
  set(known_${file} TRUE)
endforeach()
foreach(file ${files})
  room_of(${file} room)
  string(REGEX REPLACE "/[^/]+$" "" folder "${file}")
  if(room STREQUAL "")
    list(APPEND faults "${file}: ${folder} is no room; its files belong in the rooms below it")
    continue()
  elseif(NOT room STREQUAL "app" AND NOT DEFINED rank_${room})
    list(APPEND faults "${file}: ${room} has no floor")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"(app|platform)/")
  set(edges_${file} "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    room_of(${header} target)
    check_step("${room}" "${target}" why)
    if(why)
      list(APPEND faults "${file} includes ${header}: ${why}")
    endif()
    if(known_${header})
      list(APPEND edges_${file} ${header})
    endif()
  endforeach()
  list(APPEND nodes ${file})
endforeach()

# Cycles: peel off, round after round, every file whose includes are all peeled already. What stays
# includes itself through a chain; one such chain is walked to name its files.
foreach(file ${nodes})
  set(left_${file} TRUE)
endforeach()
set(left ${nodes})
while(left)
  set(still "")
  foreach(file ${left})
    set(open FALSE)
    foreach(header ${edges_${file}})
      if(left_${header})
        set(open TRUE)
        break()
      endif()
    endforeach()
    if(open)
      list(APPEND still ${file})
    else()
      unset(left_${file})
    endif()
  endforeach()
  list(LENGTH left before)
  list(LENGTH still after)
  set(left ${still})
  if(before EQUAL after)
    break()
  endif()
endwhile()
if(left)
  list(GET left 0 file)
  set(walk "")
  while(NOT file IN_LIST walk)
    list(APPEND walk ${file})
    foreach(header ${edges_${file}})
      if(left_${header})
        set(file ${header})
        break()
      endif()
    endforeach()
  endwhile()
  list(FIND walk ${file} start)
  list(SUBLIST walk ${start} -1 cycle)
  list(APPEND cycle ${file})
  list(JOIN cycle " -> " text)
  list(APPEND faults "include cycle: ${text}")
endif()

list(LENGTH files count)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the floors of the house:\n  ${text}")
endif()
message(STATUS "${count} files of app/ and platform/ include only downward, with no cycle")
