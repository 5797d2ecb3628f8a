/*
 * Keeps one preselection state together with the drawing that set it. Other drawings read None,
 * and forgetting the owner clears it.
 */
#include "vok/spine/preselection.h"

#include "platform/host/documents/documents.h"

namespace {

Preselection state = Preselection::None;
const Document* owner = nullptr;  // the drawing the state belongs to

}  // namespace

Preselection PreselectionState() { return owner && owner == curDoc() ? state : Preselection::None; }

void SetPreselectionState(Preselection next) {
  state = next;
  owner = curDoc();
}

void ForgetPreselection(const Document* drawing) {
  if (drawing != owner) return;
  state = Preselection::None;
  owner = nullptr;
}
