# Fails when the installer imports a library that Windows could take from the
# installer's own folder (cmake -P). Its imports are loaded before its first
# line runs, so no search restriction can guard them: each must be one of the
# system's known DLLs, which Windows always takes from the system folder.
#   cmake -DOBJDUMP=... -DPROGRAM=... -P known_dll_imports.cmake
#   OBJDUMP  the toolchain's objdump, which lists the program's imports
#   PROGRAM  the installer

cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)

# The known DLLs of Windows 7 and later (lower case), and GDI+, which the UI
# kit draws with.
set(allowed
  advapi32 clbcatq comdlg32 gdi32 gdiplus imagehlp imm32 kernel32 msctf msvcrt normaliz nsi
  ole32 oleaut32 psapi rpcrt4 sechost setupapi shell32 shlwapi user32 wldap32 ws2_32)

if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "missing ${PROGRAM}")
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed (${result})")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "${PROGRAM}: no imports listed")
endif()

set(refused "")
foreach(line ${lines})
  string(REGEX REPLACE "^DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  if(name IN_LIST allowed)
    message("${dll}: allowed")
  else()
    message("${dll}: not allowed")
    list(APPEND refused "${dll}")
  endif()
endforeach()
if(refused)
  list(JOIN refused ", " refused)
  message(FATAL_ERROR "${PROGRAM} imports libraries that may load from its own folder: ${refused}")
endif()
