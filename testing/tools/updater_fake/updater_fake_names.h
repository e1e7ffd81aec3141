// What the installer looks for to report a silent installation's result.
#pragma once

constexpr wchar_t kUpdaterWindowTitle[] = L"Lumora_Update_MainWindow";
constexpr wchar_t kUpdaterResultMessage[] = L"Lumora{7C72C7DD-9091-40A3-8E80-C91D4E70CE88}";
