#include <gtest/gtest.h>

#include <QString>

#include "platform/kit/res/SResProviderPE.h"
#include "uikit/components/SComLoader.h"
#include "uikit/components/SComMgr.h"

using namespace SOUI;

namespace {

TEST(ComponentsTest, ASlotFindsItsComponentOnceAndMakesAnObjectEachCall) {
  SComLoader slot;
  IObjRef* first = nullptr;
  IObjRef* second = nullptr;
  ASSERT_TRUE(slot.CreateInstance(L"render-skia.dll", &first));
  EXPECT_EQ(slot.GetPath(), L"render-skia.dll");
  // The slot keeps what it found: the second path is not looked at.
  ASSERT_TRUE(slot.CreateInstance(L"no-such-component.dll", &second));
  EXPECT_NE(first, second);
  EXPECT_NE(dynamic_cast<IRenderFactory*>(second), nullptr);
  EXPECT_EQ(slot.GetPath(), L"render-skia.dll");
  first->Release();
  second->Release();
}

TEST(ComponentsTest, AnUnknownComponentLeavesTheSlotEmpty) {
  SComLoader slot;
  IObjRef* made = nullptr;
  EXPECT_FALSE(slot.CreateInstance(L"render-gdi.dll", &made));
  EXPECT_EQ(made, nullptr);
  EXPECT_FALSE(slot.IsLoaded());
  EXPECT_TRUE(slot.GetPath().empty());
}

TEST(ComponentsTest, TheHolderMakesTheRendererAndADecoderThatReadsTheProgramsImages) {
  SComMgr components;
  IRenderFactory* renderer = nullptr;
  IImgDecoderFactory* decoder = nullptr;
  ASSERT_TRUE(components.CreateRenderSkia(&renderer));
  ASSERT_TRUE(components.CreateImgDecoder(&decoder));
  SResProviderPE provider;
  provider.Init(nullptr);
  CAutoRefPtr<IBitmap> picture = decoder->DecodeImage(provider.GetRawBuffer(L"PNG", L"btn_close"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 48);
  EXPECT_FALSE(decoder->DecodeImage(QByteArray("not an image")));
  renderer->Release();
  decoder->Release();
}

// The start-up gives the decoder component to the render factory; images then go through it.
TEST(ComponentsTest, TheRendererReadsImagesThroughTheDecoderComponentItIsGiven) {
  SComMgr components;
  CAutoRefPtr<IRenderFactory> renderer;
  CAutoRefPtr<IImgDecoderFactory> decoder;
  IRenderFactory* madeRenderer = nullptr;
  IImgDecoderFactory* madeDecoder = nullptr;
  ASSERT_TRUE(components.CreateRenderSkia(&madeRenderer));
  renderer.Attach(madeRenderer);
  ASSERT_TRUE(components.CreateImgDecoder(&madeDecoder));
  decoder.Attach(madeDecoder);
  renderer->SetImgDecoderFactory(decoder);
  decoder.Attach(nullptr);
  SResProviderPE provider;
  provider.Init(nullptr);
  CAutoRefPtr<IBitmap> picture = renderer->LoadBitmap(provider.GetRawBuffer(L"PNG", L"btn_close"));
  ASSERT_TRUE(picture) << "the renderer keeps the decoder alive";
  EXPECT_EQ(picture->Width(), 48);
}

}  // namespace
