#include "foundation/state/CStateUtil.h"

void CStateUtil::SetState(int bits) { state_ = bits; }

void CStateUtil::AddState(int bits) { state_ |= bits; }

void CStateUtil::RemoveState(int bits) { state_ &= ~bits; }

bool CStateUtil::HasState(int bits) const { return (state_ & bits) == bits; }
