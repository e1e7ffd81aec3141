# Cross toolchain: mingw-w64 x86_64. The same sources as the i686 build, for
# machines whose Wine runs only 64-bit programs.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
