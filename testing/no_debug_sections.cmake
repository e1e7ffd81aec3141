# Fails when a shipped program still carries debug information or has lost the
# link to it (cmake -P).
#   cmake -DOBJDUMP=... [-DARCHIVE=... -DSEVENZIP=...] -DWORK=... -P no_debug_sections.cmake -- PROGRAM...
#   OBJDUMP   the toolchain's objdump, which lists each program's sections and
#             checks its .gnu_debuglink against the file it names
#   ARCHIVE   the payload archive: every .exe and .dll in it is checked too
#   SEVENZIP  the 7zz program that unpacks ARCHIVE
#   WORK      a scratch folder (the unpacked archive is kept when the check fails)
# A program passes when it has no .debug_ section, no COFF symbol table, and a
# .gnu_debuglink naming NAME.debug (NAME: its own file name) that lies beside
# it with the checksum the link records. The archive packs the same programs,
# some under other names (uninst.exe), without their .debug files: a packed
# program's link must name the .debug file of one of the PROGRAMs, with the
# checksum that PROGRAM's link records.

cmake_minimum_required(VERSION 3.20)

# The programs follow "--".
set(programs "")
set(listing FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(listing)
    list(APPEND programs "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(listing TRUE)
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no programs to check")
endif()
if(NOT WORK)
  message(FATAL_ERROR "no WORK folder given")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/objdump")
set(packed "")
if(DEFINED ARCHIVE)
  file(MAKE_DIRECTORY "${WORK}/archive")
  execute_process(COMMAND "${SEVENZIP}" x -bd -bso0 "-o${WORK}/archive" "${ARCHIVE}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "7zz could not unpack ${ARCHIVE} (${result})")
  endif()
  file(GLOB_RECURSE packed "${WORK}/archive/*.exe" "${WORK}/archive/*.dll")
  if(NOT packed)
    message(FATAL_ERROR "${ARCHIVE} holds no programs")
  endif()
endif()

# The little-endian 32-bit number at OFFSET of FILE.
function(read_u32 file offset out)
  file(READ "${file}" hex OFFSET ${offset} LIMIT 4 HEX)
  if(NOT hex MATCHES "^([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])$")
    message(FATAL_ERROR "${file} is too short to be a program")
  endif()
  math(EXPR value "0x${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# Sets PROBLEMS to what PROGRAM carries that it should not (empty when
# nothing), and LINK, CRC and FOUND to its debuglink's file name, checksum and
# the file objdump found beside it with that checksum (each empty when none).
function(inspect program problems link crc found)
  set(found_problems "")
  execute_process(COMMAND "${OBJDUMP}" -h "${program}" OUTPUT_VARIABLE sections RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -h ${program} failed (${result})")
  endif()
  # Section lines read "  Idx Name Size VMA ...".
  string(REGEX MATCHALL "\n *[0-9]+ \\.debug_[^ \n]*" debug "${sections}")
  if(debug)
    string(REGEX REPLACE "\n *[0-9]+ " " " debug "${debug}")
    string(REPLACE ";" "" debug "${debug}")
    list(APPEND found_problems "debug sections${debug}")
  endif()

  # The COFF file header follows the "PE\0\0" signature, whose offset is at
  # 0x3C; its symbol count is 12 bytes into the header. (The symbol table
  # pointer stays set in a stripped program: the string table behind it holds
  # the long section names, ".gnu_debuglink" among them.)
  read_u32("${program}" 60 pe)
  file(READ "${program}" signature OFFSET ${pe} LIMIT 4 HEX)
  if(NOT signature STREQUAL "50450000")
    message(FATAL_ERROR "${program} is not a PE program")
  endif()
  math(EXPR at "${pe} + 16")
  read_u32("${program}" ${at} symbol_count)
  if(symbol_count)
    list(APPEND found_problems "a symbol table of ${symbol_count} symbols")
  endif()

  # Run outside the program's folder, so that objdump's search for the linked
  # file cannot find it through the working folder.
  execute_process(COMMAND "${OBJDUMP}" --dwarf=links "${program}" WORKING_DIRECTORY "${WORK}/objdump"
    OUTPUT_VARIABLE links ERROR_VARIABLE ignored RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} --dwarf=links ${program} failed (${result})")
  endif()
  set(link_name "")
  set(link_crc "")
  set(found_file "")
  if(links MATCHES "Separate debug info file: ([^\n]*)\n *CRC value: (0x[0-9a-f]+)")
    set(link_name "${CMAKE_MATCH_1}")
    set(link_crc "${CMAKE_MATCH_2}")
  else()
    list(APPEND found_problems "no .gnu_debuglink")
  endif()
  if(links MATCHES "Found separate debug info file: ([^\n]*)\n")
    set(found_file "${CMAKE_MATCH_1}")
  endif()
  set(${problems} "${found_problems}" PARENT_SCOPE)
  set(${link} "${link_name}" PARENT_SCOPE)
  set(${crc} "${link_crc}" PARENT_SCOPE)
  set(${found} "${found_file}" PARENT_SCOPE)
endfunction()

set(failed "")
# The shipped programs come first: linked_<debug file name> keeps each one's
# checksum for the packed copies.
foreach(program ${programs} ${packed})
  if(NOT EXISTS "${program}")
    message(FATAL_ERROR "missing ${program}")
  endif()
  inspect("${program}" problems link crc found)
  get_filename_component(name "${program}" NAME)
  get_filename_component(folder "${program}" DIRECTORY)
  set(shipped FALSE)
  if(program IN_LIST programs)
    set(shipped TRUE)
  endif()
  if(NOT link)  # already a problem
  elseif(shipped AND NOT link STREQUAL "${name}.debug")
    list(APPEND problems "a .gnu_debuglink naming ${link}, not ${name}.debug")
  elseif(shipped AND NOT found STREQUAL "${folder}/${link}")
    list(APPEND problems "no ${link} beside it with the checksum ${crc} its .gnu_debuglink records")
  elseif(NOT shipped AND NOT DEFINED linked_${link})
    list(APPEND problems "a .gnu_debuglink naming ${link}, the debug file of no checked shipped program")
  elseif(NOT shipped AND NOT crc STREQUAL "${linked_${link}}")
    list(APPEND problems "a .gnu_debuglink to ${link} with the checksum ${crc}, not ${linked_${link}}")
  endif()
  if(problems)
    list(JOIN problems "; " problems)
    message("${program}: ${problems}")
    list(APPEND failed "${program}")
  else()
    if(shipped)
      set(linked_${link} ${crc})
    endif()
    message("${program}: stripped, debug information in ${link} (${crc})")
  endif()
endforeach()

list(LENGTH programs checked)
list(LENGTH packed packed_count)
math(EXPR checked "${checked} + ${packed_count}")
list(LENGTH failed count)
if(failed)
  message(FATAL_ERROR "${count} of ${checked} shipped programs carry debug information or lack its link")
endif()
file(REMOVE_RECURSE "${WORK}")
message("${checked} shipped programs checked: stripped, each linked to its own debug file")
