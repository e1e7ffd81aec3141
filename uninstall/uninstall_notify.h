// How the uninstall manager tells its window that it has finished.
#pragma once

class IUnInstallNotify {
 public:
  // 1 from the manager at the end of its sequence; 0 from the window's own
  // show-done timer.
  virtual void OnUninstallFinished(int work_done) = 0;

 protected:
  ~IUnInstallNotify() = default;
};
