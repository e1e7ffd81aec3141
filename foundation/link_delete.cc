#include "link_delete.h"

#include "name_facts.h"
#include "scoped_handle.h"

namespace {

// Deletes the name at `path` when the handle opened on it is open on the name
// itself and `wanted` agrees with what it is.
template <typename Wanted>
bool DeleteNameItself(const std::wstring& path, const std::wstring& where, Wanted wanted) {
  lumora::ScopedHandle name(
      OpenNameItself(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES));
  if (!name) return false;
  NameFacts facts;
  if (!ReadNameFacts(name.get(), &facts)) return false;
  if (!SameFinalPath(facts.final_path, where) || !wanted(facts)) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return DeleteNameThroughHandle(name.get(), facts);
}

}  // namespace

bool DeleteFileNameItself(const std::wstring& path, const std::wstring& where) {
  return DeleteNameItself(path, where, [](const NameFacts& facts) { return !facts.folder; });
}

bool DeleteLinkItself(const std::wstring& path, const std::wstring& where) {
  return DeleteNameItself(path, where, [&where](const NameFacts& facts) {
    return KindOfName(facts, where) == NameKind::kLink;
  });
}
