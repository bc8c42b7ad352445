#pragma once
// What the host owns: the engine and its view, or neither when the engine could not start.
#include <memory>
#include <string>

#include "boundary/kv_engine_api.h"
#include "engine/engine_instance.h"
#include "win32/handle_owners.h"
#include "engine/view_window.h"

struct KvViewController {
 public:
  KvViewController() = default;
  // Starts the engine and its view. A failure leaves the controller without either; the
  // reason has been written to standard error. Called once.
  void Start(int width, int height, const KvProject* project);
  // Ends the program first, then the view, then the engine's library.
  ~KvViewController();

  KvEngine* engine() const { return engine_.get(); }
  KvView* view() const { return view_.get(); }
  // Why Start failed (one line), or empty.
  const std::string& startError() const { return startError_; }
  // Start failed: the reason goes to standard error and is kept. Never throws.
  void Fail(const std::string& reason) noexcept;

 private:
  std::string startError_;
  std::unique_ptr<KvEngine> engine_;
  std::unique_ptr<KvView> view_;
};
