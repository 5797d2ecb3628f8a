#pragma once

struct Document;

// What gete0 found in the host's implied selection, kept for the drawing where it
// ran: every other drawing reads none.
enum class Preselection : int { None = 0, Read = -2, Single = 2, SingleWithPickPoint = 3, Taken = -3 };

Preselection PreselectionState();
// Binds the state to the current drawing.
void SetPreselectionState(Preselection state);
// The drawing's state goes back to none (at end, or when it closes).
void ForgetPreselection(const Document* drawing);
