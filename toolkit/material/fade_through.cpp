#include "toolkit/material/fade_through.h"

#include <algorithm>

#include "portable/raster/display_list.h"
#include "toolkit/core/animated_value.h"
#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

namespace {

class FadeThroughNode : public Node {
 public:
  using Node::Node;
  int key = 0;
  DisplayList leaving;     // the old content as it was last drawn, in this node's coordinates
  AnimatedValue outgoing;  // the old content's opacity: 1 to 0
  AnimatedValue incoming;  // the new content's opacity: 0 to 1, once the old has gone
  AnimatedValue growth;    // the new content's scale about its centre, alongside its opacity

 protected:
  void OnMount() override {
    key = static_cast<const FadeThrough&>(view()).contentKey;
    incoming.JumpTo(1);
    growth.JumpTo(1);
  }

  // Called with the new view in place and the old children still here, laid out as last shown.
  void OnViewChanged() override {
    const int next = static_cast<const FadeThrough&>(view()).contentKey;
    if (next == key) return;
    key = next;
    UiRuntime& ui = runtime();
    if (ui.reducedMotion()) {
      outgoing.JumpTo(0);
      incoming.JumpTo(1);
      growth.JumpTo(1);
      ui.RequestFrame();
      return;
    }
    leaving.Clear();
    PaintContext recorder(leaving);
    PaintChildren(recorder);
    const auto& motion = theme().motion;
    outgoing.JumpTo(1);
    ui.Animate(outgoing, 0, motion.contentFadeOut);
    incoming.JumpTo(0);
    const TimePoint fadeIn = ui.now() + motion.contentFadeOut.duration;
    ui.AnimateUntil(incoming.AnimateTo(1, motion.contentFadeIn, fadeIn));
    growth.JumpTo(motion.contentFadeInScale);
    ui.AnimateUntil(growth.AnimateTo(1, motion.contentFadeIn, fadeIn));
  }
};

// `scale` about `centre`; at 1 and full opacity drawn as it is, with no layer.
void PaintFaded(PaintContext& paint, float opacity, const auto& draw, float scale = 1, Point centre = {}) {
  if (!(opacity > 0)) return;
  const bool group = opacity < 1 || scale != 1;
  if (group) paint->PushScaledGroup(opacity, scale, centre);
  draw();
  if (group) paint->PopOpacity();
}

}  // namespace

std::unique_ptr<Node> FadeThrough::CreateNode() const { return std::make_unique<FadeThroughNode>(nullptr); }

void FadeThrough::Paint(const Node& node, PaintContext& paint) const {
  const auto& self = static_cast<const FadeThroughNode&>(node);
  const TimePoint now = node.runtime().now();
  PaintFaded(paint, std::clamp(self.outgoing.At(now), 0.0f, 1.0f), [&] { paint->Append(self.leaving); });
  const float incoming = std::clamp(self.incoming.At(now), 0.0f, 1.0f);
  if (!(incoming > 0) && self.incoming.Running(now)) {
    // Not shown before the old content has gone, but recorded so that its layer can be
    // drawn during the fade-out and its first frame only composites it.
    paint->PushUpcomingGroup();
    node.PaintChildren(paint);
    paint->PopOpacity();
    return;
  }
  const Point centre{node.size.width / 2, node.size.height / 2};
  PaintFaded(paint, incoming, [&] { node.PaintChildren(paint); }, self.growth.At(now), centre);
}

}  // namespace kv::ui
