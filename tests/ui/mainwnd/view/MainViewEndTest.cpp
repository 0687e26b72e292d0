// The main window's end as the program's close brings it: the window destroyed first, its controls
// deleted on a later turn of the loop, the view itself last.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kit/window/deferred_delete.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "uikit/controls/realwndex/SRealWndEx.h"

namespace {

constexpr unsigned char kFill = 0xA5;

TEST_F(MainViewOnEngine, DeletedAfterItsControlsTheViewLeavesThePreviewsFreedMemoryAlone) {
  Start();
  auto* preview = Control<SOUI::SRealWndEx>(L"main_op");
  ASSERT_NE(preview, nullptr);
  Main()->DestroyWindow();
  QTest::qWait(50);
  SOUI::DeleteWaitingWindows();

  // The preview's memory, taken again (the allocator hands out the block freed last of a size
  // first) and filled, so that a write of the view's into it shows. (The view reached its parts,
  // deleted with the other controls, too: that ended the test at once.)
  std::vector<void*> blocks;
  void* reused = nullptr;
  for (int i = 0; i < 256 && !reused; ++i) {
    blocks.push_back(std::malloc(sizeof(SOUI::SRealWndEx)));
    std::memset(blocks.back(), kFill, sizeof(SOUI::SRealWndEx));
    if (blocks.back() == static_cast<void*>(preview)) reused = blocks.back();
  }
  DeleteMainDlg();
  if (reused) {
    const auto* bytes = static_cast<const unsigned char*>(reused);
    for (size_t i = 0; i < sizeof(SOUI::SRealWndEx); ++i)
      ASSERT_EQ(bytes[i], kFill) << "the view wrote into the preview's freed memory at byte " << i;
  }
  for (void* block : blocks) std::free(block);
  if (!reused) GTEST_SKIP() << "the allocator did not hand the preview's memory out again";
}

}  // namespace
