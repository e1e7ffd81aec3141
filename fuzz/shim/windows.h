// Just enough of <windows.h> for the portable units the fuzz targets build on
// Linux. Types keep their Windows widths (LONG and DWORD are 32 bits). File
// handles are POSIX descriptors; every other call the units can reach fails,
// as it would for a missing file, drive or library.
#pragma once

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <cwchar>

#define WINAPI
#define __stdcall

typedef int BOOL;
typedef int32_t LONG;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef uint64_t ULONGLONG;
typedef uintptr_t UINT_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef int32_t HRESULT;
typedef void* HANDLE;
typedef void* HKEY;
typedef void* HMODULE;
typedef void* HINSTANCE;
typedef void* HLOCAL;
typedef void* HWND;
typedef wchar_t WCHAR;

#define TRUE 1
#define FALSE 0
#define MAX_PATH 260
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#define E_FAIL static_cast<HRESULT>(0x80004005)
#define E_INVALIDARG static_cast<HRESULT>(0x80070057)
#define E_OUTOFMEMORY static_cast<HRESULT>(0x8007000E)
#define E_ABORT static_cast<HRESULT>(0x80004004)
#define WM_USER 0x0400
#define CP_UTF8 65001
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define OPEN_EXISTING 3
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define FILE_SHARE_READ 0x1
#define FILE_SHARE_WRITE 0x2
#define FILE_SHARE_DELETE 0x4
#define FILE_ATTRIBUTE_READONLY 0x1
#define FILE_ATTRIBUTE_HIDDEN 0x2
#define FILE_ATTRIBUTE_SYSTEM 0x4
#define FILE_ATTRIBUTE_DIRECTORY 0x10
#define FILE_ATTRIBUTE_ARCHIVE 0x20
#define FILE_ATTRIBUTE_NORMAL 0x80

typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  int64_t QuadPart;
} LARGE_INTEGER;

typedef struct tagRECT {
  LONG left, top, right, bottom;
} RECT;

typedef struct tagSIZE {
  LONG cx, cy;
} SIZE;

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  void* lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES;

typedef struct _OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformId;
  WCHAR szCSDVersion[128];
} OSVERSIONINFOW;

typedef struct _WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  WCHAR cFileName[MAX_PATH];
} WIN32_FIND_DATAW;

// A recursive mutex, as a critical section is.
typedef struct _CRITICAL_SECTION {
  pthread_mutex_t mutex;
} CRITICAL_SECTION;

inline void InitializeCriticalSection(CRITICAL_SECTION* cs) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&cs->mutex, &attr);
  pthread_mutexattr_destroy(&attr);
}
inline void DeleteCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_destroy(&cs->mutex); }
inline void EnterCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_lock(&cs->mutex); }
inline void LeaveCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_unlock(&cs->mutex); }

// A fixed tick count keeps runs reproducible.
inline DWORD GetTickCount() { return 0x5A17C0DEu; }

#define _snwprintf swprintf

// File handles: a descriptor in the handle's value.
inline int ShimFd(HANDLE file) { return static_cast<int>(reinterpret_cast<intptr_t>(file)); }
inline HANDLE ShimHandle(int fd) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd)); }

inline BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* read, void*) {
  DWORD done = 0;
  while (done < size) {
    const ssize_t n = ::read(ShimFd(file), static_cast<char*>(buffer) + done, size - done);
    if (n < 0) return FALSE;
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (read) *read = done;
  return TRUE;
}

inline BOOL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written, void*) {
  DWORD done = 0;
  while (done < size) {
    const ssize_t n = ::write(ShimFd(file), static_cast<const char*>(data) + done, size - done);
    if (n <= 0) return FALSE;
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  return TRUE;
}

inline BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* position, DWORD method) {
  const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(ShimFd(file), static_cast<off_t>(distance.QuadPart), whence);
  if (at < 0) return FALSE;
  if (position) position->QuadPart = at;
  return TRUE;
}

inline BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size) {
  struct stat st;
  if (::fstat(ShimFd(file), &st) != 0) return FALSE;
  size->QuadPart = st.st_size;
  return TRUE;
}

inline BOOL FlushFileBuffers(HANDLE) { return TRUE; }

inline BOOL SetEndOfFile(HANDLE file) {
  const off_t at = ::lseek(ShimFd(file), 0, SEEK_CUR);
  return at >= 0 && ::ftruncate(ShimFd(file), at) == 0;
}

inline BOOL CloseHandle(HANDLE file) { return ::close(ShimFd(file)) == 0; }

// Calls the fuzzed code does not reach: they fail.
inline HANDLE CreateFileW(const wchar_t*, DWORD, DWORD, SECURITY_ATTRIBUTES*, DWORD, DWORD, HANDLE) {
  return INVALID_HANDLE_VALUE;
}
inline HANDLE FindFirstFileW(const wchar_t*, WIN32_FIND_DATAW*) { return INVALID_HANDLE_VALUE; }
inline BOOL FindNextFileW(HANDLE, WIN32_FIND_DATAW*) { return FALSE; }
inline BOOL FindClose(HANDLE) { return TRUE; }
inline BOOL GetVersionExW(OSVERSIONINFOW*) { return FALSE; }
inline int MultiByteToWideChar(UINT, DWORD, const char*, int, wchar_t*, int) { return 0; }
inline int WideCharToMultiByte(UINT, DWORD, const wchar_t*, int, char*, int, const char*, BOOL*) { return 0; }
inline LONG RegCloseKey(HKEY) { return 0; }
inline BOOL FreeLibrary(HMODULE) { return TRUE; }
inline HLOCAL LocalFree(HLOCAL) { return nullptr; }
