/*
 * Implements the dialog's handlers over its public fields. OnInitDialog lists each known release
 * that GetAcadLocation finds, loads Start.ini, fills the edit, shows the settings panel collapsed
 * and starts the countdown. OnTimer counts remaining down once per tick and presses OK when it
 * reaches zero. The settings handlers read the edit through TakeControlValues, which queues a
 * message and refuses anything but a whole number. OnOK writes acad.rx, prepares the profile and
 * saves the chosen release before setting end to Ok.
 */
#include "launcher/launcher_dialog.h"

#include <charconv>
#include <limits>

#include "launcher/acad_profile.h"
#include "launcher/acad_rx.h"
#include "launcher/host_versions.h"
#include "launcher/program_folder.h"
#include "launcher/start_settings.h"
#include "platform/win/codepage.h"

namespace {

// The page shown when Start.ini names none.
constexpr const char* kMakerHomePage = "about:blank";

// Converts this file's UTF-8 literals into the dialog's code page 936.
std::string Text(std::string_view utf8) { return win::Utf8ToCp936(utf8); }

// Spaces at either end are allowed; empty text, other characters or a value outside int give
// nothing. For example, " 12 " is 12, while "12a" and "" are nothing.
std::optional<int> WholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void LauncherDialog::OnInitDialog() {
  for (const auto& version : HostVersions()) {
    std::string location;
    // Only releases with a found install location enter the list, in table order.
    if (GetAcadLocation(location, version.code)) list.push_back({version.listText, {location, version.code}});
  }
  LoadStartSettings();
  ShowFields();
  panelFlag_ = 0;
  ToggleSettingsPanel();
  StartTimer();
}

void LauncherDialog::LoadStartSettings() {
  const auto settings = LoadStartSettingsFile();
  productVariant = settings.profName;
  if (productVariant == 1) title = Text("Corvane建筑V4.5");
  else if (productVariant == 5) title = Text("Corvane电气V4.5");
  else title.clear();
  // An absent SoftInfoFile shows the blank page; a named one is taken relative to the
  // ProgramFolder.
  webPage = settings.softInfoFile ? ProgramFolder() + "\\" + *settings.softInfoFile : kMakerHomePage;
  // Not clamped here; the countdown starts from the file's value as it stands.
  downTime = remaining = settings.downTime;
  // Defaults to the last listed release; an entry whose text equals the saved AcadVer takes
  // precedence.
  selected = list.empty() ? -1 : static_cast<int>(list.size()) - 1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].text == settings.acadVer) {
      selected = static_cast<int>(i);
      break;
    }
  }
}

void LauncherDialog::StartTimer() {
  timerRunning = true;
  // The counter, not the flag, is what tells the runner to restart the period.
  ++timerStarts;
}

void LauncherDialog::OnTimer(int id) {
  if (id != kCountdownTimer) return;
  // At 0 the tick presses OK; if OK is refused, timerRunning stays false and the countdown stays
  // stopped.
  if (remaining == 0) {
    timerRunning = false;
    OnOK();
  }
  // Shows the value before the decrement: starting from 3, the ticks show 3, 2, 1 and 0, and the
  // fourth tick starts the host.
  countdownText = Text("离启动还有 ") + std::to_string(remaining) + Text(" 秒");
  // The guard keeps the count from wrapping below the lowest int.
  if (remaining != std::numeric_limits<int>::min()) --remaining;
}

// A click stops the countdown; only OnApplyDownTime starts it again.
void LauncherDialog::OnLeftButtonDown(int) { timerRunning = false; }

bool LauncherDialog::TakeControlValues() {
  const auto value = WholeNumber(editText);
  if (!value) {
    messages.push_back(Text("请输入一个整数。"));
    return false;
  }
  // Any whole number is accepted here; each caller applies its own range rule.
  downTime = *value;
  return true;
}

void LauncherDialog::ShowFields() { editText = std::to_string(downTime); }

void LauncherDialog::ToggleSettingsPanel() {
  // panelFlag_ is read before it flips: a flag of 0 collapses the panel, 1 expands it, and each
  // call inverts the flag for the next call.
  expanded = panelFlag_ != 0;
  settingsButtonText = expanded ? Text("设置") : Text("设置>>");
  panelFlag_ = !panelFlag_;
}

void LauncherDialog::OnExpandSettings() {
  ShowFields();
  // Forces the panel open and rewrites the edit from downTime, discarding typing that was never
  // applied.
  panelFlag_ = 1;
  ToggleSettingsPanel();
}

void LauncherDialog::OnApplyDownTime() {
  if (!TakeControlValues()) return;
  // Clamped to 1..59 before saving: 75 becomes 59, and 0 becomes 1.
  downTime = ClampDownTime(downTime);
  ShowFields();
  SaveDownTime(downTime);
  // The countdown restarts from the new value, and the panel collapses.
  remaining = downTime;
  StartTimer();
  panelFlag_ = 0;
  ToggleSettingsPanel();
}

void LauncherDialog::OnDownTimeMinus() {
  if (!TakeControlValues()) return;
  // Only the exact bound stops it, so a typed value outside 1..59 still moves by one.
  if (downTime != kMinDownTime) --downTime;
  ShowFields();
}

void LauncherDialog::OnDownTimePlus() {
  if (!TakeControlValues()) return;
  if (downTime != kMaxDownTime) ++downTime;
  ShowFields();
}

void LauncherDialog::OnDownTimeKillFocus() {
  const int previous = downTime;
  if (!TakeControlValues()) return;
  // An out-of-range entry reverts to the previous value and the edit is rewritten; a non-number
  // leaves the text and only queues a message.
  if (downTime < kMinDownTime || downTime > kMaxDownTime) {
    downTime = previous;
    ShowFields();
  }
}

void LauncherDialog::OnOK() {
  // The entry is checked before anything is written, so a refused entry leaves
  // acad.rx, the profile and Start.ini as they were.
  if (!TakeControlValues()) return;
  // Cleared first, so any refusal below leaves them empty.
  installFolder.clear();
  versionText.clear();
  // An empty list or no selection refuses OK with a message, and end stays Open.
  if (selected < 0 || selected >= static_cast<int>(list.size())) {
    messages.push_back(Text("您的机器上没有安装软件支持的AutoCAD 版本,请先安装AutoCAD,然后再试!"));
    return;
  }
  const auto& chosen = list[static_cast<std::size_t>(selected)];
  // Starting the host with an older acad.rx would load another generation's loader.
  if (!WriteAcadRx(chosen.entry.code)) {
    // Stops the countdown, so a failed write is not followed by another automatic OK.
    timerRunning = false;
    messages.push_back(Text("无法写入文件 ") + ProgramFolder() + "\\acad.rx" + Text(",AutoCAD 未启动。"));
    return;
  }
  installFolder = chosen.entry.installFolder;
  PrepareAcadProfile(chosen.entry.code, ProfileNameOf(productVariant));
  versionText = chosen.text;
  // The saved text is the list text, which LoadStartSettings later matches to select this release
  // again.
  SaveAcadVer(versionText);
  end = DialogEnd::Ok;
}

void LauncherDialog::OnCancel() { end = DialogEnd::Cancel; }
