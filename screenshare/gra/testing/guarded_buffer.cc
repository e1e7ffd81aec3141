#include "guarded_buffer.h"

#include <windows.h>

namespace gra_testing {

GuardedBuffer::GuardedBuffer(size_t size) : size_(size) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const size_t page = info.dwPageSize;
  const size_t body = (size + page - 1) / page * page;
  region_ = VirtualAlloc(nullptr, body + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!region_) return;
  DWORD old;
  VirtualProtect(static_cast<uint8_t*>(region_) + body, page, PAGE_NOACCESS, &old);
  data_ = static_cast<uint8_t*>(region_) + body - size;
}

GuardedBuffer::~GuardedBuffer() {
  if (region_) VirtualFree(region_, 0, MEM_RELEASE);
}

}  // namespace gra_testing
