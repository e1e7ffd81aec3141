# The uninstaller's tests: one program per *_test.cc. Most run the built
# QenUninstall.exe under Wine in a prefix of their own.
add_library(uninstall_test_support STATIC uninstall_test_support.cc fake_installation.cc uninstaller_driver.cc)
target_link_libraries(uninstall_test_support PUBLIC foundation logreader standin_support duilib_testseam
  window_shot lumora_version gtest version)

lumora_add_unit_tests(uninstall uninstall_core uninstall_test_support)

file(GLOB uninstall_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
foreach(test ${uninstall_tests})
  get_filename_component(stem ${test} NAME_WE)
  add_dependencies(uninstall_${stem} QenUninstall QenUninstall_testseam msgbox_tool sample_client_Launch sample_client_Lumora
    sample_client_Update sample_client_Report)
endforeach()
# The install-then-uninstall test runs the installer.
if(TARGET LumoraSetup)
  add_dependencies(uninstall_uninstall_e2e_test LumoraSetup)
endif()
