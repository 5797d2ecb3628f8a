#pragma once

#include "platform/host/text.h"

// Status answers of the host's object and database calls.
enum ErrorStatus : int {
  eOk = 0,
  eInvalidInput = 3,
  eWasErased = 6,
  eDegenerateGeometry = 10,
  eKeyNotFound = 11,
  eDuplicateRecordName = 12,
  eFileNotFound = 13,
  eBadDwgHeader = 14,
  eFileAccessErr = 15,
};

// The status's name as the host gives it ("eDuplicateRecordName").
HOST_API HostString acadErrorStatusText(ErrorStatus status);
