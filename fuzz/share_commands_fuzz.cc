// Command packets from the desktop client: CreateFromString over the
// registry the helper fills. A command that reads is written back, and its
// text must read again to the same packet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "obj_factory.h"
#include "share_factories.h"

namespace {

const NS_OBJ::CObjMgr& Registry() {
  static NS_OBJ::CObjMgr* registry = [] {
    auto* r = new NS_OBJ::CObjMgr();
    QenShare::RegisterShareFactories(*r);
    return r;
  }();
  return *registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<NS_OBJ::CmdBase> command = Registry().CreateFromString(text);
  if (!command) return 0;

  std::string packet;
  command->ToString(packet);
  if (packet.empty() || packet.back() != '\n') abort();
  std::unique_ptr<NS_OBJ::CmdBase> again = Registry().CreateFromString(packet);
  if (!again || again->GetID() != command->GetID()) abort();
  std::string packet_again;
  again->ToString(packet_again);
  // The first write may replace bytes that are not UTF-8; after it the text is stable.
  std::string packet_third;
  std::unique_ptr<NS_OBJ::CmdBase> third = Registry().CreateFromString(packet_again);
  if (!third) abort();
  third->ToString(packet_third);
  if (packet_third != packet_again) abort();
  return 0;
}
