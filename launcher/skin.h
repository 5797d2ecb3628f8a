#pragma once

#include <string>
#include <vector>

// The window-skin library: nothing to skin here, so its two entries only record
// what they were given.
void USkinInit(const char* user, const char* password, const std::string& themeFile);
void USkinExit();
// "init <theme>" and "exit", in the order called.
const std::vector<std::string>& SkinCalls();
