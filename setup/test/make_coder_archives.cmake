# Packs the client folder with other coders and solid block layouts (cmake -P);
# the extraction tests unpack each and compare it with the folder.
#   SEVENZIP    the 7zz program
#   CLIENT_DIR  the folder to pack
#   OUT_DIR     where the archives go
# Blocks of LZMA2, with or without the x86 filter, are decoded ahead of the
# writes; the other coders are decoded by the SDK a whole block at a time.
set(cases
  "blocks|-m0=BCJ,-m1=LZMA2:d=24,-ms=3f"
  "mixed|-ms=e"
  "lzma2|-m0=LZMA2:d=16,-ms=on"
  "lzma|-m0=LZMA,-ms=on"
  "bcj2|-mf=BCJ2,-ms=on"
  "copy|-mx0")

file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
foreach(case ${cases})
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} name)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 switches)
  string(REPLACE "," ";" switches "${switches}")
  execute_process(
    COMMAND ${SEVENZIP} a -t7z ${switches} -bd -bso0 ${OUT_DIR}/${name}.7z *
    WORKING_DIRECTORY ${CLIENT_DIR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "7zz could not pack ${name}.7z (${result})")
  endif()
endforeach()
