cmake_minimum_required(VERSION 3.25)
# The dependency rule: which folders each folder's code may include and its libraries
# may link, and that only platform/ includes Qt; and that each folder builds itself,
# naming its own sources (no globs, no file of another folder). Run as a test:
#   cmake -DSOURCE_DIR=<top of the sources> -P DependencyRule.cmake
# It names every include and link that breaks the rule and fails when there is one.

# Folder: the folders it may include besides itself.
set(ALLOWED_app       platform settings textstore view search help util)
set(ALLOWED_settings  platform)
set(ALLOWED_textstore platform util help settings)   # the location dialog: DataPath, its help page
set(ALLOWED_view      platform textstore search settings util)
set(ALLOWED_search    platform textstore util view help)
set(ALLOWED_help      platform view util)           # util: the version line
set(ALLOWED_util      "")
set(ALLOWED_platform  "")
set(ALLOWED_cli       platform textstore search settings util)
set(ALLOWED_packaging app platform util)               # the icon theme's pictures
set(ALLOWED_fuzz      platform search textstore util view support)   # support: the tests' plain reference scan

# Of the platform, these folders may include only the system half, platform/system/: no
# window and no Qt.
set(SYSTEM_ONLY util cli settings)

set(failures "")

# Whether `folder`'s code may use `used`'s (by an include or a library link);
# `system_half` says whether that is the platform's system half. Sets `reason` to why
# not, or empties it.
function(check_use folder used system_half reason)
  set(why "")
  if(used STREQUAL folder)
  elseif(NOT used IN_LIST ALLOWED_${folder})
    set(why "${folder}/ may not use ${used}/")
  elseif(used STREQUAL "platform" AND folder IN_LIST SYSTEM_ONLY AND NOT system_half)
    set(why "${folder}/ may use only the platform's system half")
  endif()
  set(${reason} "${why}" PARENT_SCOPE)
endfunction()

foreach(folder app settings textstore view search help util platform cli packaging fuzz)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt[A-Za-z]*/)?Q[A-Za-z]*[>\"]" AND NOT folder STREQUAL "platform")
        list(APPEND failures "${source}: includes Qt: ${line}")
      endif()
      if(NOT line MATCHES "\"([a-z]+)/([^\"]+)\"")
        continue()
      endif()
      set(used ${CMAKE_MATCH_1})
      set(header ${CMAKE_MATCH_2})
      set(system_half FALSE)
      if(header MATCHES "^system/")
        set(system_half TRUE)
      endif()
      check_use(${folder} ${used} ${system_half} reason)
      if(reason)
        list(APPEND failures "${source}: ${reason}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The libraries, by the folder they are built in.
set(FOLDER_quorvel_util util)
set(FOLDER_quorvel_system platform)
set(FOLDER_quorvel_platform platform)
set(FOLDER_quorvel_platform_icon_files platform)
set(FOLDER_quorvel_platform_testing platform)
set(FOLDER_quorvel_settings settings)
set(FOLDER_quorvel_textstore textstore)
set(FOLDER_quorvel_textstore_dialog textstore)
set(FOLDER_quorvel_search_core search)
set(FOLDER_quorvel_search search)
set(FOLDER_quorvel_view view)
set(FOLDER_quorvel_help help)
set(FOLDER_quorvel_app app)

foreach(folder app settings textstore view search help util platform platform/system cli packaging)
  set(list_file ${SOURCE_DIR}/${folder}/CMakeLists.txt)
  if(NOT EXISTS ${list_file})
    list(APPEND failures "${folder}/ has no CMakeLists.txt of its own")
    continue()
  endif()
  file(READ ${list_file} text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(REGEX REPLACE "/.*" "" rule_folder ${folder})
  if(text MATCHES "file[ \t]*[(][ \t]*GLOB")
    list(APPEND failures "${folder}/CMakeLists.txt: finds its sources by a glob instead of naming them")
  endif()
  string(REGEX MATCHALL "add_(library|executable)[ \t]*[(][^)]*[)]" builds "${text}")
  foreach(build ${builds})
    if(build MATCHES "[.][.]/|PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR")
      list(APPEND failures "${folder}/CMakeLists.txt: compiles another folder's files: ${build}")
    endif()
  endforeach()
  string(REGEX MATCHALL "target_link_libraries[ \t]*[(][^)]*[)]" links "${text}")
  foreach(link ${links})
    string(REGEX MATCHALL "quorvel[a-z_]*" names "${link}")
    list(POP_FRONT names target)
    foreach(library ${names})
      if(NOT FOLDER_${library})
        list(APPEND failures "${folder}/CMakeLists.txt: ${target} links ${library}, which no folder builds")
        continue()
      endif()
      set(system_half FALSE)
      if(library STREQUAL "quorvel_system")
        set(system_half TRUE)
      endif()
      check_use(${rule_folder} ${FOLDER_${library}} ${system_half} reason)
      if(reason)
        list(APPEND failures "${folder}/CMakeLists.txt: ${target} links ${library}: ${reason}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The test, benchmark and fuzz programs name their files too.
foreach(folder tests bench fuzz)
  file(READ ${SOURCE_DIR}/${folder}/CMakeLists.txt text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  if(text MATCHES "file[ \t]*[(][ \t]*GLOB")
    list(APPEND failures "${folder}/CMakeLists.txt: finds its sources by a glob instead of naming them")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The dependency rule is broken:\n  ${text}")
endif()
message(STATUS "Every include and link keeps to the dependency rule, and every folder builds itself.")
