#pragma once

#include <string>
#include <vector>

// The launcher's one window as a model: the fields and handlers of the dialog,
// apart from any view. A view shows the public state and turns the user's keys and
// clicks into the handler calls; a runner delivers the countdown timer. Texts are
// code page 936.
struct HostVersionEntry {
  std::string installFolder;
  int code = 0;
};

struct ListEntry {
  std::string text;
  HostVersionEntry entry;
};

enum DialogControl : int {
  kOkButton = 1,
  kCancelButton = 2,
  kSettingsButton = 1001,
  kReleaseList = 1012,
  kWebPage = 1015,
  kCountdownText = 1017,
  kDownTimeEdit = 1023,
  kApplyButton = 1026,
  kMinusButton = 1027,
  kPlusButton = 1028,
};

constexpr int kCountdownTimer = 1111;
constexpr int kCountdownPeriodMs = 1000;

enum class DialogEnd { Open, Ok, Cancel };

class LauncherDialog {
 public:
  void OnInitDialog();
  void OnTimer(int id);
  // A left-button press on a control or the page (never on the dialog itself).
  void OnLeftButtonDown(int control);
  void OnExpandSettings();
  void OnApplyDownTime();
  void OnDownTimeMinus();
  void OnDownTimePlus();
  void OnDownTimeKillFocus();
  void OnOK();
  void OnCancel();

  // Controls as the view shows them.
  std::string title;
  std::vector<ListEntry> list;
  int selected = -1;
  std::string webPage;  // what the page control was asked to show
  std::string countdownText;
  std::string settingsButtonText;
  bool expanded = true;
  std::string editText;
  std::vector<std::string> messages;  // message boxes, in order
  bool timerRunning = false;
  int timerStarts = 0;  // a runner restarts its period when this changes
  DialogEnd end = DialogEnd::Open;

  // Fields.
  int downTime = 10;
  int remaining = 0;
  int productVariant = -1;
  std::string installFolder;
  std::string versionText;

 private:
  bool TakeControlValues();
  void ShowFields();
  void ToggleSettingsPanel();
  void LoadStartSettings();
  void StartTimer();
  int panelFlag_ = 0;
};
