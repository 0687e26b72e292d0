#pragma once
// The advertisement module "adv.dll" as the program and the module both see it: its four exports,
// the ad manager and the status callback the manager calls.
//
// A manager from "getBLLAdvertiseMgrDLL" is the one manager of the module; it works on a thread of
// its own, so OpenAd only takes the request and the statuses come from that thread. A manager from
// "getBLLAdvertiseMgrDLL2" is a fresh one for a single task; after SetFlag(kAdvertiseMgrFlagInline)
// OpenAd does the work on the caller's thread and answers its result.
inline constexpr wchar_t kAdvModuleName[] = L"adv.dll";
inline constexpr char kGetAdvertiseMgrExport[] = "getBLLAdvertiseMgrDLL";
inline constexpr char kGetAdvertiseMgr2Export[] = "getBLLAdvertiseMgrDLL2";
inline constexpr char kReleaseAdvertiseMgrExport[] = "releaseBLLAdvertiseMgrDLL";
inline constexpr char kReleaseAdvertiseMgr2Export[] = "releaseBLLAdvertiseMgrDLL2";
inline constexpr int kAdvertiseMgrFlagInline = 1;

class IBLLAdvertiseMgrInterface {
 public:
  // A short progress text of the manager. Called on the manager's working thread; once
  // SetCallback has replaced this callback it is never called again.
  virtual void OnAdStatus(const wchar_t* status) = 0;

 protected:
  ~IBLLAdvertiseMgrInterface() = default;
};

class IBLLAdvertiseMgr {
 public:
  // Holds the first place of the manager's operations; the program never calls it.
  virtual void Reserved() = 0;
  // Opens the address in the desktop's browser; the two texts describe the item. Only an absolute
  // http or https address is taken. Statuses: "opening", then "opened" or "open failed".
  virtual bool OpenAd(const wchar_t* address, const wchar_t* title, const wchar_t* detail) = 0;
  // Null stops the statuses; it returns once a status being delivered has been delivered.
  virtual void SetCallback(IBLLAdvertiseMgrInterface* callback) = 0;
  virtual void SetUserId(const wchar_t* userId) = 0;
  virtual void SetFlag(int flag) = 0;

 protected:
  ~IBLLAdvertiseMgr() = default;
};

using GetAdvertiseMgrFn = IBLLAdvertiseMgr* (*)();
// Ends the manager of "getBLLAdvertiseMgrDLL"; its thread has ended when this returns.
using ReleaseAdvertiseMgrFn = void (*)();
// Ends a manager of "getBLLAdvertiseMgrDLL2" and clears the pointer.
using ReleaseAdvertiseMgr2Fn = void (*)(IBLLAdvertiseMgr** mgr);
