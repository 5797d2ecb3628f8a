#pragma once

#include "toolbar/disp_invoker.h"

// One automation object and its engine: valid when the object's type information
// could be read. Drivers are values; a copy shares the object and its type's member
// table, and keeps results of its own.
class CDispatchDriver {
 public:
  CDispatchDriver() = default;
  virtual ~CDispatchDriver() = default;
  CDispatchDriver(const CDispatchDriver&) = default;
  CDispatchDriver& operator=(const CDispatchDriver&) = default;

  void Attach(IDispatch* dispatch) { valid_ = engine_.Attach(dispatch); }
  bool IsValid() const { return valid_; }
  CDispInvoker& Engine() { return engine_; }

 private:
  CDispInvoker engine_;
  bool valid_ = false;
};
