#pragma once
// The process-wide registration of the host window's class. Windows of the class may
// exist only while it is registered, so it is registered on first use and unregistered
// when the last window object is gone (Win32Window decides when).
namespace kv::host {

class WindowClassRegistry {
 public:
  // Created on first use and never freed: a window object destroyed during static
  // destruction can still reach it.
  static WindowClassRegistry& Instance();

  // Registers the class unless the flag says it is. The outcome is not examined: a failed
  // registration shows up as a failed window creation.
  void EnsureRegistered();

  // Unregisters the class if the flag says it is registered. The flag is cleared only when
  // the system agrees; it refuses while a window of the class still exists.
  void Unregister();

 private:
  WindowClassRegistry() = default;
  bool registered_ = false;
};

}  // namespace kv::host
