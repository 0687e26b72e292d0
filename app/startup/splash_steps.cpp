#include "app/startup/splash_steps.h"

#include "app/startup/CSplashPipe.h"

void SendStartupStep(StartupStep step) {
  struct Shown {
    const char* state;
    int progress;
  };
  static constexpr Shown kShown[] = {
      {"服务信息加载中...", 30},
      {"用户信息加载中...", 60},
      {"接口信息加载中...", 80},
  };
  const Shown& shown = kShown[static_cast<int>(step)];
  GetSplashPipe()->SendSplashState(shown.state);
  GetSplashPipe()->SendSplashProgress(shown.progress);
}
