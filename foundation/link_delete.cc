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
  const bool read_only = (facts.attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (read_only &&
      !SetAttributesThroughHandle(link.get(), facts.attributes & ~FILE_ATTRIBUTE_READONLY))
    return false;
  const bool deleted = DeleteThroughHandle(link.get());
  // Put back for the file's other names, or for the link that stays.
  if (read_only && (!deleted || facts.links > 1))
    SetAttributesThroughHandle(link.get(), facts.attributes);
  return deleted;
}
