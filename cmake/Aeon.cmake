# Small helpers so that each source folder declares itself in a few lines.

function(aeon_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()

# aeon_library(<name> [DIRS <subfolders...>] [DEPS <targets...>]) : a static library of every .cpp in the
# given subfolders of the current folder (default: the whole current folder tree).
function(aeon_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  if(A_DIRS)
    foreach(d ${A_DIRS})
      file(GLOB_RECURSE more CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp")
      list(APPEND srcs ${more})
    endforeach()
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    target_compile_definitions(${name} PUBLIC AEON_RESOURCES_DIR="${AEON_RESOURCES_DIR}")
    aeon_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    target_compile_definitions(${name} INTERFACE AEON_RESOURCES_DIR="${AEON_RESOURCES_DIR}")
  endif()
endfunction()

# aeon_test(<name> [DEPS <targets...>]) : one GoogleTest program of every .cpp in the current folder.
function(aeon_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} aeon_test_support GTest::gtest GTest::gmock GTest::gtest_main)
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
