# The report schemas' message classes, generated at build time by a host
# protoc: a static library TARGET over the protobuf library PROTOBUF_LIB,
# with the generated headers on its include path.
function(lumora_report_proto target proto_dir protoc protobuf_lib)
  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/proto)
  set(sources "")
  foreach(schema record comreport)
    set(out ${gen_dir}/${schema}.pb.cc ${gen_dir}/${schema}.pb.h)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${gen_dir}
      COMMAND ${protoc} -I${proto_dir} --cpp_out=${gen_dir} ${proto_dir}/${schema}.proto
      DEPENDS ${proto_dir}/${schema}.proto
      COMMENT "protoc ${schema}.proto"
      VERBATIM)
    list(APPEND sources ${out})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${gen_dir})
  target_link_libraries(${target} PUBLIC ${protobuf_lib})
  # Generated code: not ours to warn about.
  target_compile_options(${target} PRIVATE -w)
endfunction()
