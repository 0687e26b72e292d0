#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/keyboard/keysym_table.h"
#include "platform/win32/keyboard/virtual_keys.h"

namespace {

bool Makes(UINT vk, KeySymValue keysym) {
  const auto keysyms = KeySymsOfVirtualKey(vk);
  return std::find(keysyms.begin(), keysyms.end(), keysym) != keysyms.end();
}

TEST(KeySymTable, KeysAndTheirKeySymsBothWays) {
  struct Case {
    UINT vk;
    KeySymValue keysym;
  };
  const Case cases[] = {
      {'A', XK_a},           {'Z', XK_z},           {'0', XK_0},          {'9', XK_9},
      {VK_F1, XK_F1},        {VK_F9, XK_F9},        {VK_F24, XK_F24},     {VK_NUMPAD0, XK_KP_0},
      {VK_NUMPAD9, XK_KP_9}, {VK_RETURN, XK_Return}, {VK_LSHIFT, XK_Shift_L}, {VK_RMENU, XK_Alt_R},
      {VK_OEM_102, XK_less}, {VK_OEM_2, XK_slash},  {VK_SNAPSHOT, XK_Print}, {VK_SPACE, XK_space},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Makes(c.vk, c.keysym)) << std::hex << c.vk;
    EXPECT_EQ(VirtualKeyOfKeySym(c.keysym), c.vk) << std::hex << c.keysym;
  }
}

TEST(KeySymTable, OneVirtualKeyStandsForEveryKeyThatMakesIt) {
  EXPECT_TRUE(Makes(VK_RETURN, XK_KP_Enter));
  EXPECT_TRUE(Makes(VK_HOME, XK_KP_Home));
  EXPECT_TRUE(Makes(VK_SHIFT, XK_Shift_L));
  EXPECT_TRUE(Makes(VK_SHIFT, XK_Shift_R));
  EXPECT_EQ(VirtualKeyOfKeySym(XK_A), static_cast<UINT>('A'));
  EXPECT_EQ(VirtualKeyOfKeySym(XK_KP_Enter), VK_RETURN);
}

// A keysym listed under two keys would make a key press report the wrong one; only the generic
// modifier keys share theirs with the left and right forms.
TEST(KeySymTable, EveryKeySymLeadsBackToItsOwnKey) {
  for (UINT vk = 1; vk < 256; ++vk) {
    for (KeySymValue keysym : KeySymsOfVirtualKey(vk)) {
      const UINT back = VirtualKeyOfKeySym(keysym);
      if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
        EXPECT_TRUE(Makes(back, keysym) && back != vk) << std::hex << keysym;
      } else {
        EXPECT_EQ(back, vk) << std::hex << keysym;
      }
    }
  }
}

TEST(KeySymTable, UnknownKeysHaveNoPartner) {
  EXPECT_TRUE(KeySymsOfVirtualKey(0).empty());
  EXPECT_TRUE(KeySymsOfVirtualKey(0xFF).empty());
  EXPECT_EQ(VirtualKeyOfKeySym(0), 0u);
  EXPECT_EQ(VirtualKeyOfKeySym(XK_Hyper_L), 0u);
}

}  // namespace
