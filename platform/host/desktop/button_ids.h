#pragma once

// The command ids of the standard buttons, which dialogs and message boxes share.
namespace win {

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

}  // namespace win
