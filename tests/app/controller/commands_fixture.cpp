#include "tests/app/controller/commands_fixture.h"

#include <sys/mount.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/support/qt_eventually.h"

void ControllerCommands::SetUp() {
  ControllerMain::SetUp();
  if (IsSkipped()) return;
  main_ = NewController([](CFileSetting& setting) {
    for (auto& [id, item] : setting.hotkeys) item.modifiers = item.virtualKey = 0;
  });
}

void ControllerCommands::TearDown() {
  if (main_) {
    if (IRecOutput* output = Output(); output && output->HasState(IRecOutput::kStateActive)) {
      main_->record.StartStop(false, false);
      WaitUntilEnded();
    }
    main_->RegisterHotkeys(false);
  }
  ControllerMain::TearDown();
  if (!smallVolume_.empty()) umount2(smallVolume_.c_str(), MNT_DETACH);
}

bool ControllerCommands::WaitUntilRecording() const {
  return VELMARIS_WAIT_FOR(Output() && Output()->HasState(IRecOutput::kStateActive), 30000);
}

bool ControllerCommands::WaitUntilEnded() const {
  const auto ended = [&] {
    IRecOutput* output = Output();
    return !output || (!output->HasState(IRecOutput::kStateActive) && !output->HasState(IRecOutput::kStateStopping));
  };
  return VELMARIS_WAIT_FOR(ended(), 30000);
}

void ControllerCommands::SetHotkey(HotkeyId id, std::uint16_t modifiers, std::uint16_t virtualKey) {
  HotkeyItem* item = main_->setting.GetHotkey(id);
  item->id = id;
  item->modifiers = modifiers;
  item->virtualKey = virtualKey;
}

std::filesystem::path ControllerCommands::MountSmallVolume(int mib) {
  const std::filesystem::path at = home_.Root() / "small-volume";
  std::filesystem::create_directories(at);
  const std::string options = "size=" + std::to_string(mib) + "m";
  if (mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0) return {};
  smallVolume_ = at;
  return at;
}

void ControllerCommands::Fill(const std::filesystem::path& file, std::uint64_t bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string page(4096, 'x');
  for (std::uint64_t n = 0; n < bytes; n += page.size())
    out.write(page.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(page.size(), bytes - n)));
}
