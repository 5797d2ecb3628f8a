/*
 * Runs the launcher's single pass and always exits with status 0.
 */
#include "launcher/launcher_app.h"

int main() {
  InitInstance();
  return 0;
}
