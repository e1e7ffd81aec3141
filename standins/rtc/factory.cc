// The engine factory, exported as ordinal 2.
#include "engine.h"
#include "rtc_sdk.h"

extern "C" agora::rtc::IEngine* createRtcEngine() {
  agora::rtc::IEngine* engine = new rtc_standin::Engine;
  rtc_standin::RecordLine("factory.createRtcEngine").Pointer("engine", engine).Write();
  return engine;
}
