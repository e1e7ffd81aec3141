# Tests of the payload and its unpacking.
set(payload_testdata ${CMAKE_BINARY_DIR}/payload/testdata)
# The traversal installer variant embeds escape_parent.7z: name it as an output
# so that a clean build knows where it comes from.
add_custom_command(
  OUTPUT ${payload_testdata}/long.7z ${payload_testdata}/escape_parent.7z
  COMMAND ${CMAKE_COMMAND} -DSEVENZIP=${LUMORA_7ZZ} -DOUT_DIR=${payload_testdata}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/make_test_archives.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/make_test_archives.cmake
  COMMENT "Making the extraction test archives"
  VERBATIM)
add_custom_target(payload_testdata DEPENDS ${payload_testdata}/long.7z)

add_library(payload_test_support STATIC payload_test_support.cc)
target_link_libraries(payload_test_support PUBLIC foundation standin_support gtest shlwapi)
target_compile_definitions(payload_test_support PRIVATE
  PAYLOAD_ARCHIVE="${LUMORA_PAYLOAD_ARCHIVE}"
  PAYLOAD_CLIENT_DIR="${LUMORA_PAYLOAD_CLIENT}"
  PAYLOAD_TESTDATA_DIR="${payload_testdata}")

lumora_add_gtest(setup_extract_7z_test SOURCES extract_7z_test.cc
  LIBS setup_payload payload_test_support logreader)
add_dependencies(setup_extract_7z_test lumora_payload payload_testdata)
lumora_add_gtest(setup_payload_resource_test SOURCES payload_resource_test.cc ${LUMORA_PAYLOAD_RC}
  LIBS setup_payload payload_test_support)
add_dependencies(setup_payload_resource_test lumora_payload)
