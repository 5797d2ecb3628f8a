#pragma once

struct Document;

// The command bracket that begin opens and end closes is kept per drawing: a
// closing drawing takes its bracket with it.
void ForgetCommandBracket(const Document* closing);
