#pragma once
// The catcher's manager: the observers, the handlers installed with the first of them, and the
// delivery of the newest pending report on a thread of its own.
//
// Threading: any thread; observers are called on the delivery thread. Never destroyed: at exit a
// delivery may still wait for an answer nobody gives any more.
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/vendor/catchhelper/dump_catch.h"

class DumpCatchMgr final : public IBLLDumpCatchMgr, public IBLLDumpCatchMgrExport {
 public:
  void RegisterObserver(CDumpCatchObserverBase* observer) override;
  void DeliverPendingReports() override;
  void WaitForDelivery() override;
  IBLLDumpCatchMgr* GetDumpCatchMgr() override { return this; }

 private:
  // The delivery thread. Nothing thrown on it leaves it: a report that made it throw is marked
  // handled, so that it cannot end the program at every start.
  void Deliver(std::vector<CDumpCatchObserverBase*> observers);
  void HandOver(const std::filesystem::path& file, const std::vector<CDumpCatchObserverBase*>& observers);

  std::mutex m_lock;
  std::vector<CDumpCatchObserverBase*> m_observers;
  std::thread m_delivery;
  bool m_delivering = false;
};
