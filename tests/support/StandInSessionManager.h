#pragma once
// A desktop session manager for one test (XSMP over ICE, served by libSM's manager side): it
// listens on a local socket, which Address() names for a program's SESSION_MANAGER, and serves
// its clients on a thread of its own. The test tells every registered client to save for a logout
// and then to die, as a session manager does at the end of the session, and reads their answers.
//
// Threading: any thread; the manager's work runs on its own thread, under one lock.
#include <memory>
#include <string>

class StandInSessionManager {
 public:
  StandInSessionManager();
  ~StandInSessionManager();
  StandInSessionManager(const StandInSessionManager&) = delete;
  StandInSessionManager& operator=(const StandInSessionManager&) = delete;

  // Empty when it could not listen.
  const std::string& Address() const;
  int Registered() const;
  // A logout's save (global and local, interaction allowed), sent to every registered client.
  void AskToSaveForLogout();
  // The clients that finished that save, and of them those that wanted the logout called off.
  int SavesDone() const;
  int SavesRefused() const;
  void TellToDie();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
