#include "tests/support/StandInSessionManager.h"

#include <poll.h>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kPollMs = 20;
constexpr int kErrorLength = 256;

Bool AnyLocalHost(char*) { return True; }
// libICE's own handlers end the process when a client goes.
void IgnoreIoError(IceConn) {}
void IgnoreError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}

}  // namespace

struct StandInSessionManager::State {
  struct Client {
    SmsConn conn = nullptr;
    bool registered = false;
  };

  mutable std::mutex mutex;
  std::string address;
  int listenerCount = 0;
  IceListenObj* listeners = nullptr;
  std::vector<IceConn> connections;
  std::vector<Client> clients;
  int savesDone = 0;
  int savesRefused = 0;
  std::atomic<bool> stop{false};
  std::thread serving;

  Client* Find(SmsConn conn) {
    for (Client& client : clients)
      if (client.conn == conn) return &client;
    return nullptr;
  }

  void Serve() {
    while (!stop) {
      std::vector<pollfd> ready;
      {
        std::lock_guard lock(mutex);
        for (int i = 0; i < listenerCount; ++i) ready.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn conn : connections) ready.push_back({IceConnectionNumber(conn), POLLIN, 0});
      }
      if (poll(ready.data(), ready.size(), kPollMs) <= 0) continue;
      std::lock_guard lock(mutex);
      for (int i = 0; i < listenerCount; ++i) {
        if (!(ready[i].revents & POLLIN)) continue;
        IceAcceptStatus status;
        if (IceConn conn = IceAcceptConnection(listeners[i], &status)) connections.push_back(conn);
      }
      for (size_t i = listenerCount; i < ready.size(); ++i) {
        if (!ready[i].revents) continue;
        IceConn conn = connections[i - listenerCount];
        if (IceProcessMessages(conn, nullptr, nullptr) != IceProcessMessagesIOError) continue;
        IceSetShutdownNegotiation(conn, False);
        IceCloseConnection(conn);
        std::erase(connections, conn);
      }
    }
  }

  static Status RegisterClient(SmsConn conn, SmPointer self, char* previousId) {
    auto* state = static_cast<State*>(self);
    std::free(previousId);
    char* id = SmsGenerateClientID(conn);
    const Status replied = SmsRegisterClientReply(conn, id);
    std::free(id);
    if (Client* client = state->Find(conn)) client->registered = replied != 0;
    return replied;
  }

  static void InteractRequest(SmsConn conn, SmPointer, int) { SmsInteract(conn); }

  static void InteractDone(SmsConn, SmPointer self, Bool cancelShutdown) {
    if (cancelShutdown) ++static_cast<State*>(self)->savesRefused;
  }

  static void SaveYourselfDone(SmsConn, SmPointer self, Bool success) {
    auto* state = static_cast<State*>(self);
    ++state->savesDone;
    if (!success) ++state->savesRefused;
  }

  static void Phase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }

  static void CloseConnection(SmsConn conn, SmPointer self, int count, char** reasons) {
    auto* state = static_cast<State*>(self);
    SmFreeReasons(count, reasons);
    std::erase_if(state->clients, [conn](const Client& client) { return client.conn == conn; });
    SmsCleanUp(conn);
  }

  static void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    std::free(properties);
  }

  static void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
  }

  static void GetProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

  static void IgnoreSaveRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

  static Status NewClient(SmsConn conn, SmPointer self, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    auto* state = static_cast<State*>(self);
    state->clients.push_back({conn, false});
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    *callbacks = {};
    callbacks->register_client = {RegisterClient, self};
    callbacks->interact_request = {InteractRequest, self};
    callbacks->interact_done = {InteractDone, self};
    callbacks->save_yourself_request = {IgnoreSaveRequest, self};
    callbacks->save_yourself_phase2_request = {Phase2Request, self};
    callbacks->save_yourself_done = {SaveYourselfDone, self};
    callbacks->close_connection = {CloseConnection, self};
    callbacks->set_properties = {SetProperties, self};
    callbacks->delete_properties = {DeleteProperties, self};
    callbacks->get_properties = {GetProperties, self};
    return 1;
  }
};

StandInSessionManager::StandInSessionManager() : state_(std::make_unique<State>()) {
  IceSetIOErrorHandler(IgnoreIoError);
  IceSetErrorHandler(IgnoreError);
  char error[kErrorLength] = {};
  State& s = *state_;
  if (!SmsInitialize("velmaris-test", "1", State::NewClient, &s, AnyLocalHost, kErrorLength, error)) return;
  if (!IceListenForConnections(&s.listenerCount, &s.listeners, kErrorLength, error)) return;
  // The local socket only: clients of this machine.
  for (int i = 0; i < s.listenerCount; ++i) {
    IceSetHostBasedAuthProc(s.listeners[i], AnyLocalHost);
    char* name = IceGetListenConnectionString(s.listeners[i]);
    if (std::string(name).rfind("local/", 0) == 0 && s.address.empty()) s.address = name;
    std::free(name);
  }
  s.serving = std::thread([&s] { s.Serve(); });
}

StandInSessionManager::~StandInSessionManager() {
  State& s = *state_;
  s.stop = true;
  if (s.serving.joinable()) s.serving.join();
  for (const State::Client& client : s.clients) SmsCleanUp(client.conn);
  for (IceConn conn : s.connections) {
    IceSetShutdownNegotiation(conn, False);
    IceCloseConnection(conn);
  }
  if (s.listeners) IceFreeListenObjs(s.listenerCount, s.listeners);
}

const std::string& StandInSessionManager::Address() const { return state_->address; }

int StandInSessionManager::Registered() const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::count_if(state_->clients.begin(), state_->clients.end(),
                                        [](const State::Client& client) { return client.registered; }));
}

void StandInSessionManager::AskToSaveForLogout() {
  std::lock_guard lock(state_->mutex);
  for (const State::Client& client : state_->clients)
    if (client.registered) SmsSaveYourself(client.conn, SmSaveBoth, True, SmInteractStyleAny, False);
}

int StandInSessionManager::SavesDone() const {
  std::lock_guard lock(state_->mutex);
  return state_->savesDone;
}

int StandInSessionManager::SavesRefused() const {
  std::lock_guard lock(state_->mutex);
  return state_->savesRefused;
}

void StandInSessionManager::TellToDie() {
  std::lock_guard lock(state_->mutex);
  for (const State::Client& client : state_->clients)
    if (client.registered) SmsDie(client.conn);
}
