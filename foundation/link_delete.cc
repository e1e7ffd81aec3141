#include "link_delete.h"

#include "name_facts.h"
#include "scoped_handle.h"

bool DeleteLinkItself(const std::wstring& path, const std::wstring& where) {
  lumora::ScopedHandle link(
      OpenNameItself(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES));
  if (!link) return false;
  NameFacts facts;
  if (!ReadNameFacts(link.get(), &facts) || !SameFinalPath(facts.final_path, where) ||
      KindOfName(facts, where) != NameKind::kLink) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return DeleteNameThroughHandle(link.get(), facts);
}
