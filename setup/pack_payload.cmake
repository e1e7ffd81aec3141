# Packs a client folder into the installer's payload archive (cmake -P).
#   SEVENZIP    the 7zz program
#   CLIENT_DIR  the folder whose contents become the archive's top level
#   ARCHIVE     the archive to write (replaced)
file(REMOVE "${ARCHIVE}")
execute_process(
  COMMAND "${SEVENZIP}" a -t7z -m0=BCJ -m1=LZMA2:d=24 -ms=on -bd -bso0 "${ARCHIVE}" *
  WORKING_DIRECTORY "${CLIENT_DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${ARCHIVE}")
  message(FATAL_ERROR "7zz could not pack ${CLIENT_DIR} (${result})")
endif()
