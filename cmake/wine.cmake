# Test programs run under Wine through testing/wine/run.sh (the prefix is made
# by testing/wine/make-prefix.sh before CTest starts).
set(LUMORA_WINE_RUN ${CMAKE_SOURCE_DIR}/testing/wine/run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMORA_WINE_RUN})
