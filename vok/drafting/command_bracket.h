#pragma once

struct Document;

// The command bracket that begin opens and end closes is one for the module, and
// the next end in any drawing closes it. Its layer and its undo group belong to
// the drawing that opened it, the layer to lock again to the drawing whose begin
// noted it: a closing drawing drops what belongs to it.
void ForgetCommandBracket(const Document* closing);
