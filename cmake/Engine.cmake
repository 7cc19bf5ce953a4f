# Shared build settings for every target of the project.

set(ZOR_WARNINGS
  -Wall -Wextra -Wshadow -Wconversion -Wold-style-cast
  -Woverloaded-virtual -Wsuggest-override)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(REMOVE_ITEM ZOR_WARNINGS -Wsuggest-override)
  list(APPEND ZOR_WARNINGS -Winconsistent-missing-override)
endif()

set(ZOR_SANITIZE_FLAGS "")
if(ZOR_SANITIZE)
  string(REPLACE ";" "," _zor_san "${ZOR_SANITIZE}")
  set(ZOR_SANITIZE_FLAGS -fsanitize=${_zor_san} -fno-omit-frame-pointer)
  if(_zor_san MATCHES "undefined")
    list(APPEND ZOR_SANITIZE_FLAGS -fno-sanitize-recover=undefined)
  endif()
  add_compile_options(${ZOR_SANITIZE_FLAGS})
  add_link_options(${ZOR_SANITIZE_FLAGS})
endif()

# Fuzzing builds instrument every library for coverage; the fuzz targets
# themselves link the libFuzzer driver.
if(ZOR_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Applies the project's standard and warnings to a target of our own code.
function(zor_target_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:${ZOR_WARNINGS}>)
  if(ZOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# add_engine_library(<target> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# A static library of the current folder: public headers in include/, sources
# and private headers in src/ (searched recursively, so new files need no edit
# here).
function(add_engine_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/src/*.c")
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target}
    PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include"
    PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  zor_target_settings(${target})
endfunction()

# add_engine_test(<target> <folder> LIBS <targets>... [LABELS <labels>...])
# One GoogleTest executable from every .cpp in <folder>, discovered by ctest.
# Tests run with the build folder's test data as their working folder.
function(add_engine_test target folder)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_definitions(${target} PRIVATE
    ZOR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ZOR_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZOR_RESOURCES_DIR="${ZOR_RESOURCES_DIR}")
  zor_target_settings(${target})
  set(_labels unit)
  if(ARG_LABELS)
    set(_labels ${ARG_LABELS})
  endif()
  # The thread sanitizer build runs only the threaded suites, so it builds
  # only them (through the all_thread_tests target).
  if("threads" IN_LIST _labels)
    if(NOT TARGET all_thread_tests)
      add_custom_target(all_thread_tests)
    endif()
    add_dependencies(all_thread_tests ${target})
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    # One value per property: the discovery script splits a list value into
    # separate property names, so a second ENVIRONMENT entry would be lost.
    PROPERTIES LABELS "${_labels}"
               ENVIRONMENT "ZOR_MESSAGEBOX=stderr"
               ENVIRONMENT_MODIFICATION "ALSOFT_DRIVERS=set:null"
    DISCOVERY_TIMEOUT 60)
endfunction()
