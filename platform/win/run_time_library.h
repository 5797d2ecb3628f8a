#pragma once

#include <dlfcn.h>

// Libraries that are costly to load and serve few paths are opened the first time
// one of those paths runs rather than at the program's start. The library stays
// open for the rest of the process, so the calls found in it stay valid.
namespace win {

// The library by the name it is loaded by at run time; null when it is missing.
inline void* OpenRunTimeLibrary(const char* soname) { return ::dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// Looks up `name` in `library`; the call keeps the type its header declares.
template <typename Call>
bool FindCall(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(::dlsym(library, name));
  return call != nullptr;
}

}  // namespace win
