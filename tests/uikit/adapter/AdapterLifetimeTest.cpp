#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/uikit/adapter/adapter_fixture.h"

using adapter_test::CountingObserver;
using adapter_test::RefCount;
using adapter_test::RowsAdapter;
using SOUI::AdoptRef;

namespace {

TEST(AdapterReferences, NewAdapterHoldsOneReferenceAndGoesWithTheLast) {
  bool destroyed = false;
  auto* adapter = new RowsAdapter(3, &destroyed);
  EXPECT_EQ(adapter->AddRef(), 2);
  EXPECT_EQ(adapter->Release(), 1);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(adapter->Release(), 0);
  EXPECT_TRUE(destroyed);
}

TEST(AdapterReferences, MayBeTakenAndDroppedOnAnyThread) {
  auto adapter = AdoptRef(new RowsAdapter(3));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&adapter] {
      for (int i = 0; i < 100000; ++i) {
        adapter->AddRef();
        adapter->Release();
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(RefCount(adapter), 1);
}

TEST(AdapterObservers, SameObserverTwiceIsListedOnceWithOneReference) {
  auto adapter = AdoptRef(new RowsAdapter(3));
  auto observer = AdoptRef(new CountingObserver);
  adapter->registerDataSetObserver(observer);
  adapter->registerDataSetObserver(observer);
  EXPECT_EQ(RefCount(observer), 2);

  adapter->notifyDataSetChanged();
  adapter->notifyDataSetInvalidated();
  EXPECT_EQ(observer->changed, 1);
  EXPECT_EQ(observer->invalidated, 1);

  adapter->unregisterDataSetObserver(observer);
  adapter->unregisterDataSetObserver(observer);
  EXPECT_EQ(RefCount(observer), 1);
  adapter->notifyDataSetChanged();
  EXPECT_EQ(observer->changed, 1);
}

TEST(AdapterObservers, HearInRegistrationOrder) {
  std::vector<std::string> log;
  auto adapter = AdoptRef(new RowsAdapter(3));
  auto second = AdoptRef(new CountingObserver(&log, "second"));
  auto first = AdoptRef(new CountingObserver(&log, "first"));
  adapter->registerDataSetObserver(second);
  adapter->registerDataSetObserver(first);

  adapter->notifyDataSetChanged();
  adapter->SetAnchorAndSelect(1);

  EXPECT_EQ(log, (std::vector<std::string>{"second.changed", "first.changed", "second.invalidated", "first.invalidated"}));
}

TEST(AdapterObservers, DestroyedAdapterReleasesThem) {
  auto first = AdoptRef(new CountingObserver);
  auto second = AdoptRef(new CountingObserver);
  auto* adapter = new RowsAdapter(3);
  adapter->registerDataSetObserver(first);
  adapter->registerDataSetObserver(second);
  adapter->unregisterDataSetObserver(second);
  adapter->registerDataSetObserver(second);

  adapter->Release();

  EXPECT_EQ(RefCount(first), 1);
  EXPECT_EQ(RefCount(second), 1);
}

TEST(AdapterDefaults, EmptyOnlyWithoutRowsAndNoSorting) {
  auto adapter = AdoptRef(new RowsAdapter(0));
  EXPECT_TRUE(adapter->isEmpty());
  adapter->rows = 1;
  EXPECT_FALSE(adapter->isEmpty());

  SOUI::SHDSORTFLAG flags[] = {SOUI::ST_UP, SOUI::ST_NULL};
  EXPECT_FALSE(adapter->OnSort(1, flags, 2));
  EXPECT_EQ(flags[0], SOUI::ST_UP);
  EXPECT_EQ(flags[1], SOUI::ST_NULL);
  EXPECT_EQ(adapter->getViewTypeCount(), 1);
  EXPECT_EQ(adapter->getItemViewType(0, 1), 0);
}

}  // namespace
