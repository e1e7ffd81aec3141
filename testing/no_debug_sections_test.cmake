# Runs the release check (no_debug_sections.cmake) on copies of one unstripped
# program, each stripped rightly or wrongly, and fails when the check passes a
# wrong one, fails a right one, or gives another reason (cmake -P).
#   cmake -DOBJDUMP=... -DOBJCOPY=... -DSEVENZIP=... -DPROGRAM=... -DWORK=... -P no_debug_sections_test.cmake
#   OBJDUMP, OBJCOPY  the toolchain's objdump and objcopy
#   SEVENZIP          the 7zz program
#   PROGRAM           an unstripped program of the build
#   WORK              a scratch folder (kept when a row fails)
cmake_minimum_required(VERSION 3.20)
set(check "${CMAKE_CURRENT_LIST_DIR}/no_debug_sections.cmake")
set(split "${CMAKE_CURRENT_LIST_DIR}/../cmake/split_debug_info.cmake")

file(REMOVE_RECURSE "${WORK}")
set(f "${WORK}/fixtures")
file(MAKE_DIRECTORY "${f}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${result}): ${out}")
  endif()
endfunction()

# A copy of PROGRAM at PATH.
function(copy path)
  get_filename_component(folder "${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${PROGRAM}" "${path}")
endfunction()

# Strips the program at PATH by the build's own step.
function(split_debug_info path)
  run("${CMAKE_COMMAND}" "-DOBJCOPY=${OBJCOPY}" "-DPROGRAM=${path}" -P "${split}")
endfunction()

# A copy of PROGRAM at PATH, stripped by the build's own step.
function(stripped path)
  copy("${path}")
  split_debug_info("${path}")
endfunction()

# An archive of the files given after its path, each under its name.
function(archive path)
  run("${SEVENZIP}" a -t7z -bd -bso0 "${path}" ${ARGN})
endfunction()

stripped("${f}/stripped.exe")
copy("${f}/unstripped.exe")
copy("${f}/symbols.exe")  # debug sections moved out, the symbol table kept
run("${OBJCOPY}" --only-keep-debug "${f}/symbols.exe" "${f}/symbols.exe.debug")
run("${OBJCOPY}" --strip-debug "--add-gnu-debuglink=${f}/symbols.exe.debug" "${f}/symbols.exe")
stripped("${f}/unlinked.exe")
run("${OBJCOPY}" --remove-section=.gnu_debuglink "${f}/unlinked.exe")
file(COPY_FILE "${f}/stripped.exe" "${f}/renamed.exe")  # links to stripped.exe.debug
stripped("${f}/stale.exe")
file(APPEND "${f}/stale.exe.debug" "another build")
# Payloads: a renamed copy of a checked program; one linked to a debug file no
# checked program has; one whose debug file is another build's.
file(COPY_FILE "${f}/stripped.exe" "${f}/uninst.exe")
archive("${WORK}/renamed.7z" "${f}/uninst.exe")
stripped("${WORK}/alien/alien.exe")
archive("${WORK}/alien.7z" "${WORK}/alien/alien.exe")
copy("${WORK}/rebuilt/stripped.exe")
run("${OBJCOPY}" --strip-debug "${WORK}/rebuilt/stripped.exe")
split_debug_info("${WORK}/rebuilt/stripped.exe")
archive("${WORK}/rebuilt.7z" "${WORK}/rebuilt/stripped.exe")

set(failed "")
# Runs the check on the PROGRAMs given after ARCHIVE (none when empty) and
# compares with WANT: "passes", or a pattern the failing check's output matches.
function(expect row archive want)
  set(arguments "-DOBJDUMP=${OBJDUMP}" "-DWORK=${WORK}/check")
  if(archive)
    list(APPEND arguments "-DARCHIVE=${archive}" "-DSEVENZIP=${SEVENZIP}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" ${arguments} -P "${check}" -- ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(want STREQUAL "passes")
    set(ok FALSE)
    if(result EQUAL 0)
      set(ok TRUE)
    endif()
  else()
    set(ok FALSE)
    if(NOT result EQUAL 0 AND out MATCHES "${want}")
      set(ok TRUE)
    endif()
  endif()
  if(ok)
    message("${row}: as expected")
  else()
    message("${row}: expected ${want}, the check said (${result}):\n${out}")
    list(APPEND failed "${row}")
    set(failed "${failed}" PARENT_SCOPE)
  endif()
endfunction()

expect("stripped by the build" "" passes "${f}/stripped.exe")
expect("not stripped" "" "unstripped.exe: debug sections [^\n]*\\.debug_info[^\n]*; a symbol table of [1-9]"
  "${f}/stripped.exe" "${f}/unstripped.exe")
expect("symbol table kept" "" "symbols.exe: a symbol table of [1-9][0-9]* symbols\n"
  "${f}/stripped.exe" "${f}/symbols.exe")
expect("no debuglink" "" "unlinked.exe: no \\.gnu_debuglink\n" "${f}/stripped.exe" "${f}/unlinked.exe")
expect("debuglink naming another file" ""
  "renamed.exe: a \\.gnu_debuglink naming stripped\\.exe\\.debug, not renamed\\.exe\\.debug\n"
  "${f}/stripped.exe" "${f}/renamed.exe")
expect("debug file of another build" "" "stale.exe: no stale\\.exe\\.debug beside it with the checksum"
  "${f}/stripped.exe" "${f}/stale.exe")
expect("payload: a renamed copy" "${WORK}/renamed.7z" passes "${f}/stripped.exe")
expect("payload: linked to no shipped program" "${WORK}/alien.7z"
  "alien.exe: a \\.gnu_debuglink naming alien\\.exe\\.debug, the debug file of no checked shipped program"
  "${f}/stripped.exe")
expect("payload: another build" "${WORK}/rebuilt.7z"
  "stripped.exe: a \\.gnu_debuglink to stripped\\.exe\\.debug with the checksum 0x[0-9a-f]+, not 0x"
  "${f}/stripped.exe")

if(failed)
  list(JOIN failed ", " failed)
  message(FATAL_ERROR "the release check misjudged: ${failed}")
endif()
file(REMOVE_RECURSE "${WORK}")
message("the release check judged every fixture rightly")
