#pragma once
// Base of the utility classes that report a failure as false plus an error text. Derived classes
// write the error text through ErrText(). Not thread-safe: one owner thread uses an object.
#include "foundation/errors/CStrBuf.h"

class CUniteBase {
 public:
  CUniteBase() = default;
  virtual ~CUniteBase() = default;
  CUniteBase(const CUniteBase&) = delete;
  CUniteBase& operator=(const CUniteBase&) = delete;

  // A derived class resets its own state here and calls it from its constructor.
  virtual void Init() {}
  virtual const wchar_t* GetErrStr() { return m_err.Get(); }
  virtual void ClearErrStr() { m_err.Clear(); }
  virtual const wchar_t* GetMsgStr() { return m_msg.Get(); }
  virtual void ClearMsgStr() { m_msg.Clear(); }
  // The wrappers go through the getters and clears above, so overriding one changes both.
  virtual const wchar_t* LastErrStr() { return GetErrStr(); }
  virtual void ResetErrStr() { ClearErrStr(); }
  virtual const wchar_t* LastMsgStr() { return GetMsgStr(); }
  virtual void ResetMsgStr() { ClearMsgStr(); }

 protected:
  CStrBuf& ErrText() { return m_err; }
  CStrBuf& MsgText() { return m_msg; }

 private:
  CStrBuf m_err;
  CStrBuf m_msg;
};
