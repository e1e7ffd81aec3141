#include "box_answer.h"

#include "child_process.h"
#include "program_dir.h"

namespace lumora_test {

BoxAnswer RunMsgboxTool(const std::wstring& arguments, DWORD wait_ms) {
  const RunResult run =
      RunAndCapture(QuotedCommand(BesideProgram(L"msgbox_tool.exe"), arguments), wait_ms);
  BoxAnswer answer;
  if (run.started) answer.exit_code = run.exit_code;
  answer.text = run.output;
  return answer;
}

BoxAnswer AnswerBox(const std::wstring& caption, int button, DWORD wait_ms) {
  BoxAnswer answer = RunMsgboxTool(L"--caption \"" + caption + L"\" --wait " +
                                       std::to_wstring(wait_ms) + L" --press-id " +
                                       std::to_wstring(button),
                                   wait_ms + 30000);
  while (!answer.text.empty() && (answer.text.back() == '\n' || answer.text.back() == '\r'))
    answer.text.pop_back();
  return answer;
}

}  // namespace lumora_test
