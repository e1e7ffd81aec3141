# Kit tests: one program per test file, each carrying the test skin archive
# (made at build time from testdata/) as resource "SkinZip" IDR_SETUP_SKIN_ZIP,
# where the installer keeps its own.
set(test_skin ${CMAKE_CURRENT_BINARY_DIR}/test_skin.zip)
add_custom_command(OUTPUT ${test_skin}
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/testdata/make_skin.py
          ${CMAKE_CURRENT_SOURCE_DIR}/testdata ${test_skin}
  DEPENDS testdata/make_skin.py testdata/Skin.xml
  VERBATIM)
set(test_rc ${CMAKE_CURRENT_BINARY_DIR}/test_skin.rc)
file(WRITE ${test_rc} "#include \"resource_ids.h\"\nIDR_SETUP_SKIN_ZIP SkinZip \"${test_skin}\"\n")
set_source_files_properties(${test_rc} PROPERTIES OBJECT_DEPENDS ${test_skin})

add_library(duilib_test_frame STATIC test_frame.cc)
target_link_libraries(duilib_test_frame PUBLIC skinned_window lumora_resource_ids duilib_testseam)

foreach(test
    ui_attributes_test.cc ui_edit_test.cc ui_manager_test.cc ui_option_test.cc ui_progress_test.cc
    ui_richedit_test.cc ui_test_seam_test.cc ui_window_test.cc zip_reader_test.cc)
  get_filename_component(stem ${test} NAME_WE)
  lumora_add_gtest(duilib_${stem} SOURCES ${test} ${test_rc} LIBS duilib_test_frame)
endforeach()
