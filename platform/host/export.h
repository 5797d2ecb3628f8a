#pragma once

// Symbols the host library offers to plug-ins and the entry point a plug-in offers
// to the host. Plug-ins are built with hidden visibility.
#define HOST_API __attribute__((visibility("default")))
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
