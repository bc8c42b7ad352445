/*
 * Copies a flat array of nodes into a tree indexed by id and answers searches on it. From does all
 * the filling and returns the result as const, so readers need no lock. The searches return
 * pointers into the snapshot's own node list, valid only while the snapshot is held. A
 * process-wide atomic total follows the size of the live snapshots: the constructor adds, From
 * corrects it once the tree is filled, and the destructor subtracts.
 */
#include "engine/accessibility/semantics_snapshot.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace kv::win32 {
namespace {

// Invalid UTF-8 becomes U+FFFD.
std::wstring Wide(const char* text) {
  const int length = text ? static_cast<int>(std::char_traits<char>::length(text)) : 0;
  if (length == 0) return {};
  // The first call only measures. The length is passed without the terminator, so the size has
  // none either: the two UTF-8 bytes of "é" give 1.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, length, wide.data(), size);
  return wide;
}

std::atomic<std::size_t> liveBytes{0};

std::size_t TextBytes(const std::wstring& text) {
  // Short texts live inside the string itself.
  return text.capacity() > std::wstring().capacity() ? (text.capacity() + 1) * sizeof(wchar_t) : 0;
}

}  // namespace

SemanticsSnapshot::SemanticsSnapshot() : bytes_(sizeof(SemanticsSnapshot)) { liveBytes += bytes_; }

SemanticsSnapshot::~SemanticsSnapshot() { liveBytes -= bytes_; }

std::size_t SemanticsSnapshot::LiveBytes() { return liveBytes.load(); }

std::size_t SemanticsSnapshot::Measure() const {
  std::size_t bytes = sizeof(SemanticsSnapshot) + nodes_.capacity() * sizeof(AccessibleNode);
  for (const AccessibleNode& node : nodes_) {
    bytes += node.children.capacity() * sizeof(std::uint32_t);
    for (const std::wstring* text : {&node.name, &node.value, &node.automationId, &node.description}) {
      bytes += TextBytes(*text);
    }
  }
  // The index: its buckets and one allocation per entry (the pair and the next link).
  return bytes + byId_.bucket_count() * sizeof(void*) +
         byId_.size() * (sizeof(std::pair<const std::uint32_t, size_t>) + sizeof(void*));
}

std::shared_ptr<const SemanticsSnapshot> SemanticsSnapshot::From(const KvAppSemanticsNode* nodes, size_t count) {
  auto snapshot = std::make_shared<SemanticsSnapshot>();
  // The empty snapshot has no root, so every lookup in it gives null.
  if (nodes == nullptr) return snapshot;
  snapshot->nodes_.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const KvAppSemanticsNode& in = nodes[i];
    const bool first = snapshot->nodes_.empty();
    // Id 0 is reserved for "the root" and "no parent". The first node to pass this test becomes
    // the root, whatever parent it names.
    if (in.id == 0 || snapshot->byId_.count(in.id) != 0) continue;
    // Demanding an earlier parent rules out cycles and orphans: if node 5 names parent 9 and 9
    // comes later, 5 is dropped, and so are nodes that name 5.
    if (!first && snapshot->byId_.count(in.parent) == 0) continue;
    AccessibleNode out;
    out.id = in.id;
    out.parent = first ? 0 : in.parent;
    out.role = in.role;
    out.states = in.states;
    out.actions = in.actions;
    out.x = in.x;
    out.y = in.y;
    out.width = std::max(0.0f, in.width);
    out.height = std::max(0.0f, in.height);
    out.scrollOffset = in.scroll_offset;
    out.scrollMax = in.scroll_max;
    out.scrollViewport = in.scroll_viewport;
    out.name = Wide(in.name);
    out.value = Wide(in.value);
    out.automationId = Wide(in.automation_id);
    out.description = Wide(in.description);
    out.headingLevel = in.heading_level >= 1 && in.heading_level <= 6 ? in.heading_level : 0;
    if (!first) snapshot->nodes_[snapshot->byId_[out.parent]].children.push_back(out.id);
    // The size before push_back is the index the node is about to get.
    snapshot->byId_[out.id] = snapshot->nodes_.size();
    snapshot->nodes_.push_back(std::move(out));
  }
  const std::size_t bytes = snapshot->Measure();
  // Unsigned wrapping keeps the total right even if the difference is negative. bytes_ must take
  // the same value, as the destructor subtracts it.
  liveBytes += bytes - snapshot->bytes_;
  snapshot->bytes_ = bytes;
  return snapshot;
}

const AccessibleNode* SemanticsSnapshot::Find(std::uint32_t id) const {
  const auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &nodes_[it->second];
}

const AccessibleNode* SemanticsSnapshot::Focused() const {
  const auto it = std::find_if(nodes_.begin(), nodes_.end(),
                               [](const AccessibleNode& n) { return n.Has(KV_APP_STATE_FOCUSED); });
  return it == nodes_.end() ? nullptr : &*it;
}

const AccessibleNode* SemanticsSnapshot::Sibling(const AccessibleNode& node, int step) const {
  const AccessibleNode* parent = node.parent ? Find(node.parent) : nullptr;
  if (parent == nullptr) return nullptr;
  const auto& siblings = parent->children;
  const auto at = std::find(siblings.begin(), siblings.end(), node.id);
  if (at == siblings.end()) return nullptr;
  const auto index = (at - siblings.begin()) + step;
  // With 3 siblings, a step of 1 from index 2 gives 3 and therefore null; there is no wrapping
  // round.
  if (index < 0 || index >= static_cast<long>(siblings.size())) return nullptr;
  return Find(siblings[size_t(index)]);
}

const AccessibleNode* SemanticsSnapshot::HitTest(float x, float y) const {
  // Later nodes are deeper or drawn above earlier ones (dialogs come last).
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    if (it->Has(KV_APP_STATE_OFFSCREEN)) continue;
    // Right and bottom edges are outside, so a point at x 10 belongs to the box starting there and
    // not to one from 0 to 10. An empty box is never hit.
    if (x >= it->x && y >= it->y && x < it->x + it->width && y < it->y + it->height) return &*it;
  }
  return nullptr;
}

}  // namespace kv::win32
