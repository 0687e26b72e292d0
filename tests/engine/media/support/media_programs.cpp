#include "tests/engine/media/support/media_programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <json/reader.h>

#include <memory>
#include <sstream>
#include <system_error>

#include "tests/engine/media/support/generated_media_cache.h"

extern char** environ;

bool RunProgram(const std::vector<std::string>& args, std::string* output) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  if (output) *output = text;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunFfmpeg(const std::vector<std::string>& args) {
  const std::optional<std::filesystem::path> kept = KeptMediaFor(args);
  std::error_code error;
  if (kept && std::filesystem::copy_file(*kept, args.back(), std::filesystem::copy_options::overwrite_existing, error))
    return true;
  std::vector<std::string> command = {"ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y"};
  command.insert(command.end(), args.begin(), args.end());
  if (!RunProgram(command)) return false;
  if (kept) KeepMedia(args.back(), *kept);
  return true;
}

Json::Value ProbeWithFfprobe(const std::string& file, const std::vector<std::string>& extraArgs) {
  std::vector<std::string> command = {"ffprobe", "-v", "error", "-print_format", "json", "-show_format",
                                      "-show_streams"};
  command.insert(command.end(), extraArgs.begin(), extraArgs.end());
  command.push_back(file);
  std::string text;
  if (!RunProgram(command, &text)) return Json::Value();
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::istringstream stream(text);
  if (!Json::parseFromStream(builder, stream, &root, &errors)) return Json::Value();
  return root;
}
