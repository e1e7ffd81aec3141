#include "link_remove.h"

#include "link_delete.h"

bool RemoveLink(const std::wstring& path, const std::wstring& where) {
  return DeleteLinkItself(path, where);
}
