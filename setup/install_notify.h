// How the install manager tells the setup window about an installation.
#pragma once

// Both calls arrive on the install worker thread.
class IInstallNotify {
 public:
  // The installation has begun (after the start report).
  virtual void OnInstallStart() = 0;
  virtual void OnInstallFinished(bool success) = 0;

 protected:
  ~IInstallNotify() = default;
};
