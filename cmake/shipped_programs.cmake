# Shipped programs go out without debug information: after the link, the
# debug sections and symbols move into NAME.debug beside the program, which
# keeps only a link to that file (.gnu_debuglink). Uses the objcopy CMake found
# beside the compiler.

# lumora_shipped_program(TARGET...)
#   Strips each TARGET after its link, keeping its debug information beside
#   it, and lists it among the programs lumora_add_no_debug_sections_test checks.
#   Call it in the folder that declares TARGET.
function(lumora_shipped_program)
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "no objcopy found for the ${CMAKE_CXX_COMPILER} toolchain")
  endif()
  foreach(target ${ARGN})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DOBJCOPY=${CMAKE_OBJCOPY} -DPROGRAM=$<TARGET_FILE:${target}>
              -P ${PROJECT_SOURCE_DIR}/cmake/split_debug_info.cmake
      COMMENT "Moving the debug information of ${target} into its .debug file"
      VERBATIM)
    set_property(TARGET ${target} APPEND PROPERTY ADDITIONAL_CLEAN_FILES $<TARGET_FILE:${target}>.debug)
    set_property(GLOBAL APPEND PROPERTY LUMORA_SHIPPED_TARGETS ${target})
  endforeach()
endfunction()

# lumora_add_no_debug_sections_test()
#   The test that fails when a shipped program, or a program inside the payload
#   packed from them, still holds a debug section or a symbol table, or lacks a
#   link to its own debug file; and the test of that check. Call it once every
#   shipped program is declared.
function(lumora_add_no_debug_sections_test)
  get_property(targets GLOBAL PROPERTY LUMORA_SHIPPED_TARGETS)
  set(files "")
  foreach(target ${targets})
    list(APPEND files $<TARGET_FILE:${target}>)
  endforeach()
  # The payload, when it is packed from our programs (the sample client).
  set(payload "")
  if(NOT LUMORA_CLIENT_DIR)
    get_directory_property(archive DIRECTORY ${PROJECT_SOURCE_DIR}/setup
      DEFINITION LUMORA_PAYLOAD_ARCHIVE)
    set(payload -DARCHIVE=${archive} -DSEVENZIP=${LUMORA_7ZZ})
  endif()
  add_test(NAME shipped_no_debug_sections
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} ${payload}
            -DWORK=${CMAKE_BINARY_DIR}/no_debug_sections
            -P ${PROJECT_SOURCE_DIR}/testing/no_debug_sections.cmake -- ${files})
  set_tests_properties(shipped_no_debug_sections PROPERTIES TIMEOUT 120)
  # The check itself, on copies of a test tool stripped rightly and wrongly.
  add_test(NAME shipped_no_debug_sections_fixtures
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DOBJCOPY=${CMAKE_OBJCOPY}
            -DSEVENZIP=${LUMORA_7ZZ} -DPROGRAM=$<TARGET_FILE:stubproc>
            -DWORK=${CMAKE_BINARY_DIR}/no_debug_sections_fixtures
            -P ${PROJECT_SOURCE_DIR}/testing/no_debug_sections_test.cmake)
  set_tests_properties(shipped_no_debug_sections_fixtures PROPERTIES TIMEOUT 120)
endfunction()
