# Lays out the sample client folder (cmake -P).
#   CLIENT_DIR  the folder to make (emptied first)
#   VERSION     the version folder's name
#   DATA_DIR    data files copied into the version folder
#   TOP         list of "program|name" copied to the folder's top level
#   PROGRAMS    list of "program|name" copied into the version folder
file(REMOVE_RECURSE "${CLIENT_DIR}")
file(MAKE_DIRECTORY "${CLIENT_DIR}/${VERSION}")

function(copy_as pairs folder)
  foreach(pair ${pairs})
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 from)
    list(GET parts 1 name)
    file(COPY_FILE "${from}" "${folder}/${name}")
  endforeach()
endfunction()

copy_as("${TOP}" "${CLIENT_DIR}")
copy_as("${PROGRAMS}" "${CLIENT_DIR}/${VERSION}")
file(COPY "${DATA_DIR}/" DESTINATION "${CLIENT_DIR}/${VERSION}")
# A read-only file: unpacking over an earlier installation must replace it.
file(CHMOD "${CLIENT_DIR}/${VERSION}/resources/skin/readme.txt" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
