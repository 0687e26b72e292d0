#include "platform/vendor/catchhelper/module/DumpCatchMgr.h"

#include <csignal>
#include <cstdint>
#include <optional>

#include "platform/vendor/catchhelper/module/crash_handler.h"
#include "platform/vendor/catchhelper/report/crash_report.h"

namespace {

EXCEPTION_RECORD RecordOf(const CrashReport& report) {
  EXCEPTION_RECORD record{};
  record.ExceptionCode = static_cast<DWORD>(report.signal);
  record.ExceptionFlags = static_cast<DWORD>(report.code);
  record.ExceptionAddress = reinterpret_cast<void*>(static_cast<std::uintptr_t>(report.instruction));
  if (report.signal == SIGSEGV || report.signal == SIGBUS) {
    record.NumberParameters = 2;
    record.ExceptionInformation[0] = 0;
    record.ExceptionInformation[1] = static_cast<ULONG_PTR>(report.faultAddress);
  }
  return record;
}

}  // namespace

void DumpCatchMgr::RegisterObserver(CDumpCatchObserverBase* observer) {
  if (!observer) return;
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_observers.empty()) InstallCrashHandlers(CrashReportFolder());
  m_observers.push_back(observer);
}

void DumpCatchMgr::DeliverPendingReports() {
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_delivering || m_observers.empty()) return;
  if (m_delivery.joinable()) m_delivery.join();
  m_delivering = true;
  m_delivery = std::thread(&DumpCatchMgr::Deliver, this, m_observers);
}

void DumpCatchMgr::WaitForDelivery() {
  std::thread finished;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    finished.swap(m_delivery);
  }
  if (finished.joinable()) finished.join();
}

void DumpCatchMgr::Deliver(std::vector<CDumpCatchObserverBase*> observers) {
  std::filesystem::path file;
  try {
    const std::filesystem::path folder = CrashReportFolder();
    // A readable report that stays pending (nobody took it) must not hide damaged ones behind it.
    SetAsideDamagedReports(folder);
    file = NewestPendingReport(folder);
    if (!file.empty()) HandOver(file, observers);
    PruneReports(folder);
  } catch (...) {
    // Nothing may leave this thread, and whatever broke on the report would break on it again at
    // every start: it counts as handled.
    if (!file.empty()) MarkReportSent(file);
  }
  std::lock_guard<std::mutex> hold(m_lock);
  m_delivering = false;
}

void DumpCatchMgr::HandOver(const std::filesystem::path& file, const std::vector<CDumpCatchObserverBase*>& observers) {
  // The observers read the whole report themselves; the record needs its header only.
  const std::optional<CrashReport> report = ReadCrashReportHeader(file);
  if (!report) {
    // Damaged since the folder was looked over: set aside as the others were.
    MarkReportSent(file);
    return;
  }
  EXCEPTION_RECORD record = RecordOf(*report);
  EXCEPTION_POINTERS pointers{&record, nullptr};
  const std::string name = file.filename().string();
  bool handled = false;
  for (CDumpCatchObserverBase* observer : observers) handled = observer->OnDumpCaught(&pointers, name.c_str()) != 0 || handled;
  if (handled) MarkReportSent(file);
}
