# Flags every target of the project gets.
add_compile_definitions(
  _WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Static runtime, wide entry points, and 53-bit x87 precision on every thread
# (CRT_fp8.o replaces the default 64-bit _fpreset, as an MSVC build behaves).
set(LUMORA_FP8_OBJ /usr/${TOOLCHAIN_PREFIX}/lib/CRT_fp8.o)
if(NOT EXISTS ${LUMORA_FP8_OBJ})
  message(FATAL_ERROR "missing ${LUMORA_FP8_OBJ} (mingw-w64 -dev package of ${TOOLCHAIN_PREFIX})")
endif()
add_link_options(-static -static-libgcc -static-libstdc++ -municode ${LUMORA_FP8_OBJ})

# lumora_wrap_crt_imports(TARGET FUNCTION...)
#   Wraps the import pointers of the runtime's FUNCTIONs at link time, so that
#   a test or bench can define __wrap_ pointers in their place (see
#   screenshare/test/gra/aligned_malloc_wrap.h). The pointer's name carries one
#   more underscore on i686.
function(lumora_wrap_crt_imports target)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(import __imp_)
  else()
    set(import _imp__)
  endif()
  foreach(function ${ARGN})
    target_link_options(${target} PRIVATE -Wl,--wrap=${import}${function})
  endforeach()
endfunction()
