# Small helpers so that each source folder declares itself in a few lines.

# The project's own targets only: the system headers of SDL2, GoogleTest and the rest keep their own warnings out.
function(aeon_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 at -O3 reports overlapping copies inside std::string that cannot happen (GCC bug 105329).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(AEON_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# aeon_library(<name> [DIRS <subfolders...>] [DEPS <targets...>]) : a static library of every .cpp in the
# given subfolders of the current folder (default: the whole current folder tree).
#
# Its public include path is a root of its own under the build folder that holds only its own folders (symbolic
# links, so include lines stay "engine/core/...", "framework/...", "game/..."). A library sees its own folders and
# those of the libraries it links, nothing else: a file that includes from a layer above, or from a library it
# does not declare, fails to compile.
function(aeon_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  set(srcs "")
  if(A_DIRS)
    foreach(d ${A_DIRS})
      file(GLOB_RECURSE more CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp")
      list(APPEND srcs ${more})
      aeon_include_link("${root}/${rel}/${d}" "${CMAKE_CURRENT_SOURCE_DIR}/${d}")
    endforeach()
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    aeon_include_link("${root}/${rel}" "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    aeon_resources_dir(${srcs})
    aeon_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# Gives AEON_RESOURCES_DIR (the checkout's resources folder) to the sources among <srcs> that use it, and to no
# other: the checkout's path stays out of every other compile line, so a second checkout compiles to the same
# objects (and shares a compiler cache) and moving the checkout rebuilds only these few files.
function(aeon_resources_dir)
  foreach(src ${ARGN})
    file(STRINGS "${src}" uses REGEX "AEON_RESOURCES_DIR" LIMIT_COUNT 1)
    if(uses)
      set_property(SOURCE "${src}" APPEND PROPERTY COMPILE_DEFINITIONS AEON_RESOURCES_DIR="${AEON_RESOURCES_DIR}")
    endif()
  endforeach()
endfunction()

# A symbolic link <link> -> <target> inside an include root (made once at configure time).
function(aeon_include_link link target)
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT IS_SYMLINK "${link}")
    file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
  endif()
endfunction()

# aeon_test(<name> [LAYER engine|framework|game] [DEPS <targets...>]) : one GoogleTest program of every .cpp in the
# current folder, linked with the test runtime of its layer (by default the layer the folder sits under: tests/engine/...
# gets the engine's runtime and the engine only).
function(aeon_test name)
  cmake_parse_arguments(A "" "LAYER" "DEPS" ${ARGN})
  if(NOT A_LAYER)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX REPLACE "/.*" "" A_LAYER "${rel}")
  endif()
  if(A_LAYER STREQUAL "engine")
    set(support aeon_test_support_engine)
  elseif(A_LAYER STREQUAL "framework")
    set(support aeon_test_support_framework)
  else()
    set(support aeon_test_support)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${srcs})
  aeon_resources_dir(${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${support} GTest::gtest GTest::gmock GTest::gtest_main)
  aeon_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
                       WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
endfunction()

# Adds every direct subfolder of <dir> that has a CMakeLists.txt, in name order.
function(aeon_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}/${dir}" "${CMAKE_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child ${children})
    if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt")
      add_subdirectory("${dir}/${child}")
    endif()
  endforeach()
endfunction()
