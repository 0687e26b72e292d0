#pragma once
// An inert debug-text object: its operations only report success; the switch is kept for callers
// that read it. One thread at a time.
class CDebugStr {
 public:
  CDebugStr() = default;
  explicit CDebugStr(bool on) : on_(on) {}
  virtual ~CDebugStr() = default;

  virtual bool Open() { return true; }
  virtual bool Write() { return true; }
  virtual bool Close() { return true; }
  virtual void Enable() { on_ = true; }
  virtual void Flush() {}

  bool IsOn() const { return on_; }

 private:
  bool on_ = true;
};
