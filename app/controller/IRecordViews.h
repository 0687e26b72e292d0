#pragma once
// What the controller and its recording part need from the windows above them, one operation per
// service, including the window operations the mode host passes on. The user interface installs
// its implementation at start-up; until then a headless one shows and binds nothing (so nothing
// is recorded: a recording writes only while the main view binds the current scene).
//
// Threading: user-interface thread only.
#include <memory>

#include "app/filelist/DeletePrompt.h"
#include "modes/builders/IModeWindows.h"

class CWtmrkListData;
class CFileSetting;
class CMgrMode;
class IModeBuilder;
struct FileListItem;

class IRecordViews : public IModeWindows {
 public:
  // The main view shows the current mode's page and binds its scene to the preview's channel.
  virtual void SelectMode(CMgrMode& modes, CFileSetting& setting) = 0;
  // The record bar shows the sound settings again.
  virtual void UpdateFromMode(CFileSetting& setting) = 0;
  // The main view and the floating bar show the mode (its builder; null for a key without one)
  // and its recording's state.
  virtual void ShowRecordState(IModeBuilder* builder, CFileSetting& setting) = 0;
  // A modal box over the main window with two lines and the OK and No buttons; 1 for OK. An empty
  // second line or No text leaves that part out.
  virtual int ShowMessage(const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
                          const std::wstring& okText, const std::wstring& noText) = 0;
  // After a recording: both recording-time displays back at 0, the drawing tool bar hidden, its
  // history deleted, the drawing window hidden and cleared.
  virtual void TidyAfterRecording() = 0;
  // The main window shows its recorded-file list page.
  virtual void ShowFileListPage() = 0;
  // Tells the usage service of a finished recording (its mode's builder may be null). The
  // headless views send nothing.
  virtual void ReportRecordingUsage(const FileListItem&, IModeBuilder*, CFileSetting&) {}

  // The windows the controller makes and deletes. A window the program does not have yet is
  // skipped: no handle, nothing done.
  // The keystroke display: created, initialised and hidden (the controller's construction).
  virtual void CreateKeyMouseTip() {}
  // The drawing tool bar and the floating bar: created, initialised, hidden and placed on top.
  virtual void CreateToolWindows() {}
  // The main window created but not yet sent WM_INITDIALOG, so that the controller can make it
  // the hand-off's target first; GetMainWindow gives it from then on. Null without one.
  virtual HWND CreateMainWindow() { return nullptr; }
  // The watermark list every mode builder and the watermark editor share (the list's window
  // side derives from the data the modes read); none yet.
  virtual std::shared_ptr<CWtmrkListData> MakeAdapterListWtmrk() { return nullptr; }
  // Before the main window is destroyed: it drops the buffer it holds, its list view of recorded
  // files lets go of the list and its parts let go of their handlers.
  virtual void ReleaseMainWindowParts() {}
  // At the controller's end: the keystroke display, the main window and the floating bar deleted.
  virtual void DeleteControllerWindows() {}

  // The dialogs the controller runs modally over the registry's top window. Each answers its end
  // code; 100 when it showed nothing, as a program without that dialog yet does.
  virtual int RunOptionApp() { return 100; }
  // The canvas fitted to the watermark list, then the watermark editor on the shared list.
  virtual int RunWtmrkEditor(const std::shared_ptr<CWtmrkListData>&) { return 100; }
  virtual int RunOptionKeyboard() { return 100; }
  // The confirmation before a recorded file leaves the list, naming the entry as the prompt says,
  // with its "delete the file too" box (when offered) starting as `deleteFile` and its last state
  // left there.
  virtual int RunTipDeleteFile(const DeletePrompt&, bool&) { return 100; }
  // The recommendation for the recorded files, run modally: its end code, 1 at once while one is
  // open already.
  virtual int ShowRecommendDlg() { return 100; }
};

// Installs `views` (not owned); null goes back to the headless views.
void SetRecordViews(IRecordViews* views);
IRecordViews* GetRecordViews();
