# Moves a linked program's debug information into PROGRAM.debug and strips the
# program, leaving it a link to that file (cmake -P).
#   OBJCOPY  the toolchain's objcopy
#   PROGRAM  the program (exe or dll), changed in place
# A failing step removes the program and fails the build with objcopy's message.
set(debug "${PROGRAM}.debug")

function(run_objcopy)
  execute_process(COMMAND "${OBJCOPY}" ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE "${PROGRAM}" "${debug}")
    list(JOIN ARGN " " arguments)
    message(FATAL_ERROR "${OBJCOPY} ${arguments} failed (${result}); ${PROGRAM} removed")
  endif()
endfunction()

run_objcopy(--only-keep-debug "${PROGRAM}" "${debug}")
run_objcopy(--strip-all "--add-gnu-debuglink=${debug}" "${PROGRAM}")
