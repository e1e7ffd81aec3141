// The start argument: Base64 text decoded into the JSON of the start command,
// as the helper reads it before anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "screenshare/commands/base64.h"
#include "obj_factory.h"
#include "share_commands.h"
#include "share_factories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NS_OBJ::CObjMgr* registry = [] {
    auto* r = new NS_OBJ::CObjMgr();
    QenShare::RegisterShareFactories(*r);
    return r;
  }();

  // The input buffer has no terminator after it, so an over-read shows.
  int count = 0;
  const std::string json = Base64Decode(reinterpret_cast<const char*>(data), size, count);
  if (static_cast<size_t>(count) != json.size()) abort();
  if (json.size() > (size + 3) / 4 * 3) abort();

  std::unique_ptr<NS_OBJ::CmdBase> command = registry->CreateFromString(json);
  if (command && command->GetID() == QenShare::Cmd_Init::kId &&
      !dynamic_cast<QenShare::Cmd_Init*>(command.get())) {
    abort();
  }
  return 0;
}
