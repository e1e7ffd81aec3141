# The installer's payload: the client folder packed into "Active.7z", and the
# resource script that embeds it as resource "Active7z" (IDR_PAYLOAD).
#   LUMORA_PAYLOAD_ARCHIVE    the packed archive
#   LUMORA_PAYLOAD_RC         resource script to add to the installer's sources
#   LUMORA_PAYLOAD_CLIENT     the folder that was packed
#   target lumora_payload     builds the archive
set(LUMORA_CLIENT_DIR "" CACHE PATH "Client folder to pack into the installer (default: the sample client)")
# The program placed in the install folder as "uninst.exe".
set(LUMORA_UNINSTALLER_TARGET QenUninstall CACHE STRING "Target packed as uninst.exe")

find_program(LUMORA_7ZZ 7zz REQUIRED)
add_subdirectory(test/sample_client)

set(payload_dir ${CMAKE_BINARY_DIR}/payload)
set(LUMORA_PAYLOAD_ARCHIVE ${payload_dir}/Active.7z)
set(LUMORA_PAYLOAD_RC ${payload_dir}/payload.rc)

if(LUMORA_CLIENT_DIR)
  set(LUMORA_PAYLOAD_CLIENT ${LUMORA_CLIENT_DIR})
  file(GLOB_RECURSE client_files CONFIGURE_DEPENDS ${LUMORA_CLIENT_DIR}/*)
  set(layout_command "")
else()
  set(LUMORA_PAYLOAD_CLIENT ${payload_dir}/client)
  file(GLOB_RECURSE client_files CONFIGURE_DEPENDS ${LUMORA_SAMPLE_CLIENT_DATA}/*)
  set(top "$<TARGET_FILE:sample_client_Launch>|Launch.exe"
          "$<TARGET_FILE:${LUMORA_UNINSTALLER_TARGET}>|uninst.exe")
  set(programs "")
  foreach(name Lumora Update Report LumoraMedia Vorlen Dastrel)
    list(APPEND programs "$<TARGET_FILE:sample_client_${name}>|${name}.exe")
    list(APPEND client_files sample_client_${name})
  endforeach()
  # The screen-share helper ships in the version folder; the sample client
  # brings stand-ins of the RTC SDK and the IPC library it loads from there.
  list(APPEND programs "$<TARGET_FILE:QenScreenShare>|QenScreenShare.exe"
       "$<TARGET_FILE:lumora_rtc>|agora_rtc_sdk.dll" "$<TARGET_FILE:lumora_ipc>|LumoraIPCMgr.dll")
  list(APPEND client_files QenScreenShare lumora_rtc lumora_ipc)
  list(APPEND client_files sample_client_Launch ${LUMORA_UNINSTALLER_TARGET}
       ${CMAKE_CURRENT_SOURCE_DIR}/test/sample_client/layout.cmake)
  string(REPLACE ";" "\\;" top "${top}")
  string(REPLACE ";" "\\;" programs "${programs}")
  set(layout_command COMMAND ${CMAKE_COMMAND} -DCLIENT_DIR=${LUMORA_PAYLOAD_CLIENT}
      -DVERSION=${LUMORA_VERSION} -DDATA_DIR=${LUMORA_SAMPLE_CLIENT_DATA}
      "-DTOP=${top}" "-DPROGRAMS=${programs}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/test/sample_client/layout.cmake)
endif()

add_custom_command(
  OUTPUT ${LUMORA_PAYLOAD_ARCHIVE}
  ${layout_command}
  COMMAND ${CMAKE_COMMAND} -DSEVENZIP=${LUMORA_7ZZ} -DCLIENT_DIR=${LUMORA_PAYLOAD_CLIENT}
          -DARCHIVE=${LUMORA_PAYLOAD_ARCHIVE} -P ${CMAKE_CURRENT_SOURCE_DIR}/pack_payload.cmake
  DEPENDS ${client_files} ${CMAKE_CURRENT_SOURCE_DIR}/pack_payload.cmake
  COMMENT "Packing the client into Active.7z"
  VERBATIM)
add_custom_target(lumora_payload DEPENDS ${LUMORA_PAYLOAD_ARCHIVE})

file(WRITE ${LUMORA_PAYLOAD_RC}.in "#include \"resource_ids.h\"\nIDR_PAYLOAD Active7z \"${LUMORA_PAYLOAD_ARCHIVE}\"\n")
configure_file(${LUMORA_PAYLOAD_RC}.in ${LUMORA_PAYLOAD_RC} COPYONLY)
set_source_files_properties(${LUMORA_PAYLOAD_RC} PROPERTIES
  OBJECT_DEPENDS ${LUMORA_PAYLOAD_ARCHIVE})
