#pragma once
// The preview's one page: a top bar, the preview banner, the selected tab's items in a
// scrolling column, and the bottom navigation between Home, Locations and My ticket.
#include <memory>
#include <string>

#include "portable/core/task.h"
#include "toolkit/core/view.h"

namespace kestrov {

class PreviewHome : public kv::ui::StatefulView {
 public:
  std::shared_ptr<kv::ui::ViewState> createState() const override;
};

class PreviewHomeState : public kv::ui::ViewState {
 public:
  // 0 Home, 1 Locations, 2 My ticket. Never stored: every start shows Home.
  int selectedTab = 0;

  kv::ui::ViewPtr build(kv::ui::BuildContext& context) override;
  kv::ui::Views homeContent(kv::ui::BuildContext& context);
  kv::ui::Views locationsContent(kv::ui::BuildContext& context);
  kv::ui::Views profileContent(kv::ui::BuildContext& context);

  // Opens the preview information dialog; completes when it has closed.
  kv::Task<void> showPreviewInfo();
  // Opens the website page at `path` in the browser; on failure, while the page is still
  // shown, tells the user to open the site by hand. Never fails.
  kv::Task<void> openSite(std::string path);

 private:
  void selectTab(int index);
  // Starts one of the operations above without waiting for it.
  void launch(kv::Task<void> task);
};

}  // namespace kestrov
