// Holds a file open for reading and writing, as another program would, until
// it is ended. It opens the file (made when missing) with the sharing named
// by --share (letters r, w, d), sets the event --ready once it has it and,
// with --write, waits for the event --write-on, writes the named file's bytes
// over the start of what it holds, through its handle, and sets --written.
//   fileholder.exe --ready=NAME --share=rwd [--write=FILE --write-on=NAME
//                  --written=NAME] PATH
// Exit codes: 2 bad arguments, 3 file not opened, 4 event not reached,
// 5 write failed.
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

const wchar_t* Option(const wchar_t* arg, const wchar_t* name) {
  const size_t length = wcslen(name);
  return wcsncmp(arg, name, length) == 0 ? arg + length : nullptr;
}

bool SetNamedEvent(const wchar_t* name) {
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name);
  const bool set = event && SetEvent(event);
  if (event) CloseHandle(event);
  return set;
}

bool ReadWhole(const wchar_t* path, std::vector<char>* bytes) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(file, nullptr);
  bytes->resize(size);
  DWORD got = 0;
  const bool read = ReadFile(file, bytes->data(), size, &got, nullptr) && got == size;
  CloseHandle(file);
  return read;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const wchar_t *ready = nullptr, *share_text = L"", *write = nullptr, *write_on = nullptr,
                *written = nullptr, *path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const wchar_t* value = nullptr;
    if ((value = Option(argv[i], L"--ready="))) ready = value;
    else if ((value = Option(argv[i], L"--share="))) share_text = value;
    else if ((value = Option(argv[i], L"--write="))) write = value;
    else if ((value = Option(argv[i], L"--write-on="))) write_on = value;
    else if ((value = Option(argv[i], L"--written="))) written = value;
    else path = argv[i];
  }
  if (!ready || !path || (write && (!write_on || !written))) return 2;
  DWORD share = 0;
  if (wcschr(share_text, L'r')) share |= FILE_SHARE_READ;
  if (wcschr(share_text, L'w')) share |= FILE_SHARE_WRITE;
  if (wcschr(share_text, L'd')) share |= FILE_SHARE_DELETE;

  HANDLE held = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 3;
  if (!SetNamedEvent(ready)) return 4;
  if (write) {
    std::vector<char> bytes;
    if (!ReadWhole(write, &bytes)) return 5;
    HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, write_on);
    if (!go || WaitForSingleObject(go, INFINITE) != WAIT_OBJECT_0) return 4;
    DWORD put = 0;
    if (SetFilePointer(held, 0, nullptr, FILE_BEGIN) != 0 ||
        !WriteFile(held, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) ||
        put != bytes.size())
      return 5;
    if (!SetNamedEvent(written)) return 4;
  }
  for (;;) Sleep(1000);
}
