# GoogleTest from Debian's googletest source package (/usr/src/googletest).
set(LUMORA_GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${LUMORA_GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# lumora_add_gtest(NAME SOURCES... [LIBS ...] [LABELS ...] [PREFIX own])
#   A GoogleTest program run under Wine. PREFIX own gives the test its own copy
#   of the prepared Wine prefix (for tests that change the machine).
function(lumora_add_gtest name)
  cmake_parse_arguments(T "" "PREFIX;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE lumora_gtest_main gmock gtest ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(env "")
  if(T_PREFIX STREQUAL "own")
    list(APPEND env "LUMORA_WINE_OWN_PREFIX=1")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}" LABELS "${T_LABELS}")
endfunction()

# lumora_add_unit_tests(PREFIX LIBS...)
#   One test program per *_test.cc file of the calling folder, named
#   PREFIX_<file>. A test file holding the line "// wine-prefix: own" runs in
#   its own copy of the Wine prefix; a <file>.rc beside it is compiled in.
#   Each line "// test-env: VAR=VALUE..."
#   runs the program once more with those variables set (e.g. a UI language
#   through LC_ALL), as the test PREFIX_<file>_<variables>.
function(lumora_add_unit_tests prefix)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  foreach(test ${tests})
    get_filename_component(stem ${test} NAME_WE)
    file(STRINGS ${test} own REGEX "^// wine-prefix: own")
    set(extra "")
    if(own)
      set(extra PREFIX own)
    endif()
    set(sources ${test})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.rc)
      list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.rc)
    endif()
    lumora_add_gtest(${prefix}_${stem} SOURCES ${sources} LIBS ${ARGN} ${extra})
    lumora_add_env_runs(${prefix}_${stem} ${test})
  endforeach()
endfunction()

# lumora_add_env_runs(NAME TEST_FILE)
#   Extra runs of test program NAME for each "// test-env:" line of TEST_FILE.
function(lumora_add_env_runs name file)
  file(STRINGS ${file} lines REGEX "^// test-env: ")
  get_test_property(${name} ENVIRONMENT base_env)
  get_test_property(${name} TIMEOUT timeout)
  foreach(line ${lines})
    string(REGEX REPLACE "^// test-env: *" "" vars "${line}")
    separate_arguments(vars)
    string(MAKE_C_IDENTIFIER "${vars}" suffix)
    set(env ${vars})
    if(base_env)
      list(APPEND env ${base_env})
    endif()
    add_test(NAME ${name}_${suffix} COMMAND ${name})
    set_tests_properties(${name}_${suffix} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${env}")
  endforeach()
endfunction()
