#pragma once

#include <cstddef>

// Heap use of the whole process as seen by operator new and delete, which this
// library replaces: the bytes live now and the highest count since the last reset.
namespace peak_memory {

std::size_t Live();
// Starts a new peak at the bytes live now.
void Reset();
// The highest bytes live since the last reset, less those live at the reset.
std::size_t PeakSinceReset();

}  // namespace peak_memory
