/*
 * Records each skin call as text in one process-wide list, in call order, for SkinCalls to return.
 */
#include "launcher/skin.h"

namespace {
std::vector<std::string> g_calls;
}

void USkinInit(const char*, const char*, const std::string& themeFile) { g_calls.push_back("init " + themeFile); }

void USkinExit() { g_calls.push_back("exit"); }

const std::vector<std::string>& SkinCalls() { return g_calls; }
