#pragma once
// One published semantics tree, copied out of the program's call into wide strings, never
// changed afterwards: the providers of every thread read it while the UI thread publishes
// the next one.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "boundary/kv_app_api.h"

namespace kv::win32 {

struct AccessibleNode {
  std::uint32_t id = 0;
  std::uint32_t parent = 0;  // 0 for the root
  int role = KV_APP_ROLE_PANE;
  std::uint32_t states = 0;
  std::uint32_t actions = 0;
  float x = 0, y = 0, width = 0, height = 0;  // logical pixels of the view
  float scrollOffset = 0, scrollMax = 0, scrollViewport = 0;
  int headingLevel = 0;  // 1 to 6 for a heading
  std::wstring name, value, automationId, description;
  std::vector<std::uint32_t> children;  // ids, in order

  bool Offers(int action) const { return (actions & (1u << action)) != 0; }
  bool Has(std::uint32_t state) const { return (states & state) != 0; }
};

class SemanticsSnapshot {
 public:
  // Nodes whose parent is not an earlier node, and repeated ids, are left out: the root is
  // the first node.
  static std::shared_ptr<const SemanticsSnapshot> From(const KvAppSemanticsNode* nodes, size_t count);
  SemanticsSnapshot();
  ~SemanticsSnapshot();
  SemanticsSnapshot(const SemanticsSnapshot&) = delete;
  SemanticsSnapshot& operator=(const SemanticsSnapshot&) = delete;

  // The bytes every snapshot alive in the process holds (nodes, texts, the index): what a
  // client keeping old trees alive would make grow.
  static std::size_t LiveBytes();

  const AccessibleNode* root() const { return nodes_.empty() ? nullptr : &nodes_.front(); }
  const AccessibleNode* Find(std::uint32_t id) const;
  // The node an accessibility object of `id` stands for: 0 is the root, whatever its id.
  const AccessibleNode* At(std::uint32_t id) const { return id == 0 ? root() : Find(id); }
  const AccessibleNode* Focused() const;
  const std::vector<AccessibleNode>& nodes() const { return nodes_; }
  // The child after (step 1) or before (step -1) `node` under its parent, or null.
  const AccessibleNode* Sibling(const AccessibleNode& node, int step) const;
  // The deepest node on screen whose box holds the logical point, or null.
  const AccessibleNode* HitTest(float x, float y) const;

 private:
  std::size_t Measure() const;

  std::vector<AccessibleNode> nodes_;
  std::unordered_map<std::uint32_t, size_t> byId_;
  std::size_t bytes_ = 0;
};

}  // namespace kv::win32
