#pragma once

#include "platform/host/text.h"

// The configuration entry name of the product: the text of APP_DATA followed by name.
HostString ProductConfigKey(HostStringView name);

// Reads the product's configuration entry (ProductConfigKey) into a buffer of
// size characters: at most size - 1 of them are kept. False when it cannot be read.
bool ReadProductConfig(HostStringView name, std::size_t size, HostString& value);
// The entry as a decimal integer; fallback when it cannot be read or is empty.
long ReadProductConfigNumber(HostStringView name, long fallback);
