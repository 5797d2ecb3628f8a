/*
 * Maps each ErrorStatus value to its enumerator name as host text, and any other integer the enum
 * can hold to "eUnknown".
 */
#include "platform/host/error_status.h"

HostString acadErrorStatusText(ErrorStatus status) {
  switch (status) {
    case eOk: return HostFromUtf8("eOk");
    case eInvalidInput: return HostFromUtf8("eInvalidInput");
    case eWasErased: return HostFromUtf8("eWasErased");
    case eDegenerateGeometry: return HostFromUtf8("eDegenerateGeometry");
    case eKeyNotFound: return HostFromUtf8("eKeyNotFound");
    case eDuplicateRecordName: return HostFromUtf8("eDuplicateRecordName");
    case eFileNotFound: return HostFromUtf8("eFileNotFound");
    case eBadDwgHeader: return HostFromUtf8("eBadDwgHeader");
    case eFileAccessErr: return HostFromUtf8("eFileAccessErr");
  }
  // Reached for a value outside the listed cases, such as a status cast from 7.
  return HostFromUtf8("eUnknown");
}
