# Makes the small archives the extraction tests need (cmake -P).
#   SEVENZIP  the 7zz program
#   OUT_DIR   where the archives go
# Each "escape" archive holds "ok.txt" and one entry whose name would leave
# the destination folder; "long.7z" holds one entry of a 159-character name.
set(escapes
  "parent|../lumora_escape.txt"
  "nested_parent|sub/../../lumora_escape.txt"
  "dot|./lumora_escape.txt"
  "dots_blank|sub/.. /lumora_escape.txt"
  "drive_absolute|C:\\lumora_escape.txt"
  "drive_relative|C:lumora_escape.txt"
  "rooted|/lumora_escape.txt"
  "rooted_backslash|\\lumora_escape.txt"
  "unc|//localhost/C$/lumora_escape.txt")

set(work ${OUT_DIR}/work)
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/ok.txt "inside\n")
file(WRITE ${work}/bad.txt "escaped\n")

function(run)
  execute_process(COMMAND ${SEVENZIP} ${ARGN} -bd -bso0 WORKING_DIRECTORY ${work}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "7zz ${ARGN}: ${result}")
  endif()
endfunction()

foreach(escape ${escapes})
  string(FIND "${escape}" "|" bar)
  string(SUBSTRING "${escape}" 0 ${bar} case)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${escape}" ${bar} -1 name)
  run(a -t7z ${OUT_DIR}/escape_${case}.7z ok.txt bad.txt)
  run(rn ${OUT_DIR}/escape_${case}.7z bad.txt "${name}")
endforeach()

string(REPEAT "x" 150 stem)
run(a -t7z ${OUT_DIR}/long.7z bad.txt)
run(rn ${OUT_DIR}/long.7z bad.txt "long/${stem}.txt")
file(REMOVE_RECURSE ${work})
