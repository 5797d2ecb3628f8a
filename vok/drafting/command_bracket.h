#pragma once

struct Document;

// The command bracket that begin opens and end closes is one for the module, and
// the next end in any drawing closes it. Its layer, the layer to lock again and
// its undo group belong to the drawing that opened it: a closing drawing drops them.
void ForgetCommandBracket(const Document* closing);
