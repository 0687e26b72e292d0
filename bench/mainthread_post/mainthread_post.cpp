// Posts callables from a worker thread to the user-interface thread through the hand-off and
// prints the throughput and the latency from post to run.
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "foundation/mainthread/CMainThreadTaskQueue.h"
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "platform/win32/core/message_loop.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPosts = 200000;
constexpr int kPaced = 2000;  // posts sent one at a time, for latency without queueing

LRESULT TargetProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (CMainThreadTaskQueue::GetInstance().HandleMessage(h, m, w, l)) return 0;
  return DefWindowProcW(h, m, w, l);
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpszClassName = L"VelmarisBenchTarget";
  wc.lpfnWndProc = TargetProc;
  RegisterClassExW(&wc);
  HWND target = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  CMainThreadTaskQueue::GetInstance().SetTargetWnd(target);

  CMgrMainThreadTask owner;
  CMessageLoop loop;
  std::vector<double> burstLatency(kPosts), pacedLatency(kPaced);
  std::vector<Clock::time_point> posted(kPosts);
  int ran = 0;
  Clock::time_point burstStart, burstEnd;

  std::thread worker([&] {
    burstStart = Clock::now();
    for (int i = 0; i < kPosts; ++i) {
      posted[i] = Clock::now();
      owner.PostTask(i, 0, 0, false, [&](unsigned seq, unsigned, long) {
        burstLatency[seq] = std::chrono::duration<double, std::micro>(Clock::now() - posted[seq]).count();
        if (++ran == kPosts) burstEnd = Clock::now();
        return 0;
      });
    }
    while (owner.GetTaskCount() > 0) std::this_thread::yield();
    for (int i = 0; i < kPaced; ++i) {
      const auto start = Clock::now();
      owner.PostTask(0, 0, 0, true, [&, i, start](unsigned, unsigned, long) {
        pacedLatency[i] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        return 0;
      });
    }
    owner.PostTask(0, 0, 0, false, [&](unsigned, unsigned, long) {
      loop.Quit(0);
      return 0;
    });
  });
  loop.Run();
  worker.join();

  const double seconds = std::chrono::duration<double>(burstEnd - burstStart).count();
  std::printf("mainthread_post: %d asynchronous posts from one worker in %.3f s: %.0f posts/s\n", kPosts, seconds,
              kPosts / seconds);
  std::printf("  burst latency post->run (queueing included): p50 %.1f us, p99 %.1f us\n",
              Percentile(burstLatency, 0.5), Percentile(burstLatency, 0.99));
  std::printf("  single synchronous post latency (%d samples): p50 %.1f us, p99 %.1f us\n", kPaced,
              Percentile(pacedLatency, 0.5), Percentile(pacedLatency, 0.99));
  CMainThreadTaskQueue::GetInstance().SetTargetWnd(nullptr);
  DestroyWindow(target);
  return 0;
}
