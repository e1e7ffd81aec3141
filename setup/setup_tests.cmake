# Tests of the install engine and of LumoraSetup.exe.
add_library(setup_test_support STATIC setup_test_support.cc)
target_include_directories(setup_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(setup_test_support PUBLIC foundation logreader standin_support
  installed_state firewall_fake_registration)

# Installers with a broken payload: cut short, and one entry escaping the
# install folder.
set(variants_dir ${CMAKE_BINARY_DIR}/payload/variants)
add_custom_command(
  OUTPUT ${variants_dir}/truncated/Active.7z
  COMMAND ${CMAKE_COMMAND} -E make_directory ${variants_dir}/truncated
  COMMAND sh -c "head -c $(( $(stat -c %s \"$0\") / 2 )) \"$0\" > \"$1\""
          ${LUMORA_PAYLOAD_ARCHIVE} ${variants_dir}/truncated/Active.7z
  DEPENDS ${LUMORA_PAYLOAD_ARCHIVE}
  VERBATIM)
add_custom_target(setup_payload_variants DEPENDS ${variants_dir}/truncated/Active.7z)
add_dependencies(setup_payload_variants lumora_payload payload_testdata)
foreach(variant truncated traversal)
  if(variant STREQUAL "truncated")
    set(archive ${variants_dir}/truncated/Active.7z)
  else()
    set(archive ${CMAKE_BINARY_DIR}/payload/testdata/escape_parent.7z)
  endif()
  file(WRITE ${variants_dir}/${variant}/payload.rc.in "132 Active7z \"${archive}\"\n")
  configure_file(${variants_dir}/${variant}/payload.rc.in ${variants_dir}/${variant}/payload.rc COPYONLY)
  lumora_add_setup(LumoraSetup_${variant} ${variants_dir}/${variant} ${archive})
  add_dependencies(LumoraSetup_${variant} setup_payload_variants)
endforeach()

set(stubproc_dir ${PROJECT_SOURCE_DIR}/testing/tools/stubproc)
set(setup_e2e_libs setup_engine setup_test_support payload_test_support installed_state
  firewall_fake_registration updater_fake_client)
set(setup_e2e_tools LumoraSetup LumoraSetup_truncated LumoraSetup_traversal updater_fake
  firewall_fake stubproc)
foreach(test setup_silent_install_test setup_silent_failure_test)
  lumora_add_gtest(${test} SOURCES ${test}.cc LIBS ${setup_e2e_libs} PREFIX own)
  target_include_directories(${test} PRIVATE ${stubproc_dir})
  add_dependencies(${test} ${setup_e2e_tools})
  lumora_add_env_runs(${test} ${CMAKE_CURRENT_SOURCE_DIR}/${test}.cc)
endforeach()

# The interactive sequence on a worker thread, with its reports captured.
find_program(LUMORA_PYTHON3 python3 REQUIRED)
add_executable(install_sequence_test install_sequence_test.cc)
target_link_libraries(install_sequence_test PRIVATE lumora_gtest_main gmock gtest
  ${setup_e2e_libs})
target_sources(install_sequence_test PRIVATE ${LUMORA_PAYLOAD_RC})
target_include_directories(install_sequence_test PRIVATE ${stubproc_dir})
add_dependencies(install_sequence_test lumora_payload firewall_fake stubproc)
add_test(NAME setup_install_sequence_test
  COMMAND ${LUMORA_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/install_sequence_test.py
          --program $<TARGET_FILE:install_sequence_test>
          --wine-run ${LUMORA_WINE_RUN}
          --protoc ${LUMORA_PROTOC}
          --proto-dir ${PROJECT_SOURCE_DIR}/report/proto
          --capture-dir ${PROJECT_SOURCE_DIR}/testing/tools/report_driver)
set_tests_properties(setup_install_sequence_test PROPERTIES TIMEOUT 300)

# Unit tests of the engine; those that change the machine get their own prefix.
foreach(test setup_startup_test install_folder_rules_test version_folder_test
    setup_resources_test)
  lumora_add_gtest(${test} SOURCES ${test}.cc LIBS setup_engine payload_test_support setup_test_support)
endforeach()
foreach(test install_mgr_test registrations_test firewall_install_test)
  lumora_add_gtest(${test} SOURCES ${test}.cc LIBS ${setup_e2e_libs} PREFIX own)
  add_dependencies(${test} updater_fake firewall_fake)
  lumora_add_env_runs(${test} ${CMAKE_CURRENT_SOURCE_DIR}/${test}.cc)
endforeach()
target_sources(install_mgr_test PRIVATE ${LUMORA_PAYLOAD_RC})
add_dependencies(install_mgr_test lumora_payload)

# The fall-back drive: run by a script that maps a small tmpfs as D:.
add_executable(fallback_drive_test fallback_drive_test.cc)
target_link_libraries(fallback_drive_test PRIVATE lumora_gtest_main gmock gtest ${setup_e2e_libs})
add_dependencies(fallback_drive_test LumoraSetup updater_fake)
add_test(NAME setup_fallback_drive_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/fallback_drive_test.sh ${CMAKE_BINARY_DIR}/bin)
# It mounts a tmpfs on the host, which other Wine prefixes may see while it
# runs: nothing else runs beside it.
set_tests_properties(setup_fallback_drive_test PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
add_dependencies(setup_resources_test LumoraSetup LumoraSetup_testseam)

# Test builds of the installer: the kit's test seam and the report port taken
# from LUMORA_REPORT_PORT.
function(lumora_add_setup_testseam target rc_dir archive)
  lumora_add_setup(${target} ${rc_dir} ${archive})
  set_target_properties(${target} PROPERTIES LUMORA_UI_TEST_SEAM ON)
  target_sources(${target} PRIVATE setup_test_build.cc)
  target_compile_definitions(${target} PRIVATE LUMORA_SETUP_TEST_BUILD)
endfunction()
lumora_add_setup_testseam(LumoraSetup_testseam ${CMAKE_BINARY_DIR}/payload ${LUMORA_PAYLOAD_ARCHIVE})
add_dependencies(LumoraSetup_testseam lumora_payload)
lumora_add_setup_testseam(LumoraSetup_truncated_testseam ${variants_dir}/truncated
  ${variants_dir}/truncated/Active.7z)
add_dependencies(LumoraSetup_truncated_testseam setup_payload_variants)

lumora_add_gtest(setup_checks_test SOURCES setup_checks_test.cc LIBS setup_engine standin_support)

# The setup window under Xvfb, driven through the test seam, in both languages.
set(setup_window_tools LumoraSetup_testseam LumoraSetup_truncated_testseam msgbox_tool stubproc)
foreach(test setup_window_start_test setup_window_checks_test setup_window_notice_test
    setup_window_failure_test setup_window_shots_test)
  lumora_add_gtest(${test} SOURCES ${test}.cc LIBS setup_window_driver ${setup_e2e_libs}
    PREFIX own)
  target_include_directories(${test} PRIVATE ${stubproc_dir})
  add_dependencies(${test} ${setup_window_tools})
  lumora_add_env_runs(${test} ${CMAKE_CURRENT_SOURCE_DIR}/${test}.cc)
endforeach()

# A whole installation by clicks, with its reports sent to a capture server.
add_executable(setup_window_install_test setup_window_install_test.cc)
target_link_libraries(setup_window_install_test PRIVATE lumora_gtest_main gmock gtest
  setup_window_driver ${setup_e2e_libs})
target_include_directories(setup_window_install_test PRIVATE ${stubproc_dir})
add_dependencies(setup_window_install_test ${setup_window_tools} firewall_fake)
# English with UTF-8 file names: the sample client has names beyond ASCII.
foreach(lang C.UTF-8 zh_CN.UTF-8)
  string(MAKE_C_IDENTIFIER ${lang} suffix)
  add_test(NAME setup_window_install_test_${suffix}
    COMMAND ${LUMORA_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/setup_window_install_test.py
            --program $<TARGET_FILE:setup_window_install_test>
            --wine-run ${LUMORA_WINE_RUN}
            --protoc ${LUMORA_PROTOC}
            --proto-dir ${PROJECT_SOURCE_DIR}/report/proto
            --capture-dir ${PROJECT_SOURCE_DIR}/testing/tools/report_driver)
  set_tests_properties(setup_window_install_test_${suffix} PROPERTIES TIMEOUT 300
    ENVIRONMENT "LC_ALL=${lang}")
endforeach()
