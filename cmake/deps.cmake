# Imported targets over the prefixes that tools/deps/build-deps.sh made.
function(lumora_import_lib target prefix)
  cmake_parse_arguments(L "" "" "LIBS;DEFS;INCLUDES;LINKS" ${ARGN})
  if(NOT prefix OR NOT EXISTS "${prefix}")
    return()
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(l ${L_LIBS})
    list(APPEND libs "${prefix}/lib/${l}")
  endforeach()
  set(inc "${prefix}/include")
  foreach(i ${L_INCLUDES})
    list(APPEND inc "${prefix}/include/${i}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${inc}"
    INTERFACE_LINK_LIBRARIES "${libs};${L_LINKS}"
    INTERFACE_COMPILE_DEFINITIONS "${L_DEFS}")
endfunction()

lumora_import_lib(dep::protobuf "${LUMORA_DEP_PROTOBUF}" LIBS libprotobuf.a)
lumora_import_lib(dep::jsoncpp  "${LUMORA_DEP_JSONCPP}"  LIBS libjsoncpp.a)
lumora_import_lib(dep::jansson  "${LUMORA_DEP_JANSSON}"  LIBS libjansson.a LINKS advapi32)
lumora_import_lib(dep::curl     "${LUMORA_DEP_CURL}"     LIBS libcurl.a DEFS CURL_STATICLIB
                  LINKS ws2_32)
lumora_import_lib(dep::lzma     "${LUMORA_DEP_LZMA}"     LIBS liblzma7zdec.a INCLUDES lzma)
lumora_import_lib(dep::tinyxml2 "${LUMORA_DEP_TINYXML2}" LIBS libtinyxml2.a)
lumora_import_lib(dep::libyuv   "${LUMORA_DEP_LIBYUV}"   LIBS libyuv.a)
lumora_import_lib(dep::libyuv_c "${LUMORA_DEP_LIBYUV_C}" LIBS libyuv.a)

# zlib: the static archive, never the import library.
set(LUMORA_ZLIB_A /usr/${TOOLCHAIN_PREFIX}/lib/libz.a)
if(EXISTS ${LUMORA_ZLIB_A})
  add_library(dep::zlib INTERFACE IMPORTED GLOBAL)
  set_target_properties(dep::zlib PROPERTIES INTERFACE_LINK_LIBRARIES ${LUMORA_ZLIB_A})
endif()

# protoc on the host, the runtime's version.
find_program(LUMORA_PROTOC protoc REQUIRED)
