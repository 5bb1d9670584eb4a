// GLYPHO's "FileOpen" and "FileSave" dialogs. Both work in the current
// directory, which listing another directory or drive changes, so the next
// Load or Save starts where the user last looked.
#include "glypho/filedlg.h"

#include "common/winutil.h"
#include "glypho/glyphmodel.h"
#include "glypho/resource.h"

namespace glypho {
namespace {

// Filled by DoFileOpenDlg or DoFileSaveDlg before the dialog runs.
std::string szFileSpec;  // the pattern listed, "*.QXF" to begin with
std::string szDefExt;    // with its dot
std::string szFileName;  // typed or chosen; the edit takes at most 80
UINT wFileAttr = 0;
OFSTRUCT* pof = nullptr;
int wStatus = 0;

constexpr int kNameLimit = 80;

// The field holds at most kNameLimit; a little more is read so that an
// overlong name is seen as one.
std::string ItemText(HWND dlg, int id) { return DialogText(dlg, id, kNameLimit + 15); }

// Lists `spec` (a directory and pattern) in the dialog; the listing makes
// that directory current and leaves only the pattern, which becomes the one
// shown. False, with nothing changed, when it names no directory.
bool ListSpec(HWND dlg, const std::string& spec, int listId, UINT attr) {
  char buf[MAX_PATH];
  if (spec.size() >= sizeof buf) return false;
  lstrcpynA(buf, spec.c_str(), sizeof buf);
  if (!DlgDirListA(dlg, buf, listId, IDD_FPATH, attr)) return false;
  szFileSpec = buf;
  SetDlgItemTextA(dlg, IDD_FNAME, szFileSpec.c_str());
  return true;
}

std::string AfterLastBackslash(const char* path) {
  const char* slash = ntstrrchr(path, '\\');
  return slash ? slash + 1 : path;
}

// Tests the name as a file of the current directory (or of the directory it
// names) and nowhere else: the platform's own test would also search the
// Windows directories and the PATH, and Save would then write over a file
// found there.
bool FileHere(const std::string& name, OFSTRUCT* of, UINT mode) {
  if (OpenFile(name.c_str(), of, OF_PARSE) == HFILE_ERROR) return false;
  char full[OFS_MAXPATHNAME];
  lstrcpynA(full, of->szPathName, sizeof full);
  return OpenFile(full, of, mode) != HFILE_ERROR;
}

// The chosen name is the record's full path after its last "\". The record
// holds ANSI text on this platform, so it is taken as it is.
void ChooseFromRecord(HWND dlg) {
  szFileName = AfterLastBackslash(pof->szPathName);
  EndDialog(dlg, 1);
}

void EnableOkWhileNamed(HWND dlg) {
  EnableWindow(GetDlgItem(dlg, IDOK), GetWindowTextLengthA(GetDlgItem(dlg, IDD_FNAME)) > 0);
}

// --- FileOpen ---------------------------------------------------------------------
void OnOpenInit(HWND dlg) {
  SendDlgItemMessageA(dlg, IDD_FNAME, EM_LIMITTEXT, kNameLimit, 0);
  ListSpec(dlg, szFileSpec, IDD_FLIST, wFileAttr);
  SetDlgItemTextA(dlg, IDD_FNAME, szFileSpec.c_str());
}

// The list's selection; true when it is a directory or a drive.
bool SelectedEntry(HWND dlg, std::string* out) {
  char buf[MAX_PATH] = "";
  bool dir = DlgDirSelectExA(dlg, buf, sizeof buf, IDD_FLIST) != FALSE;
  *out = buf;
  return dir;
}

void OnOpenOk(HWND dlg) {
  const std::string typed = ItemText(dlg, IDD_FNAME);
  szFileName = typed;
  if (NamesDirOrDrive(szFileName)) szFileName += szFileSpec;
  if (HasWildcard(szFileName)) {
    if (!ListSpec(dlg, szFileName, IDD_FLIST, wFileAttr)) MessageBeep(0);
    return;
  }
  if (ListSpec(dlg, szFileName + "\\" + szFileSpec, IDD_FLIST, wFileAttr)) return;
  szFileName = typed;
  if (!FileHere(szFileName, pof, OF_EXIST) && !FileHere(szFileName + szDefExt, pof, OF_EXIST)) {
    MessageBeep(0);
    return;
  }
  ChooseFromRecord(dlg);
}

void OnOpenList(HWND dlg, UINT code) {
  if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
  std::string entry;
  bool dir = SelectedEntry(dlg, &entry);
  if (code == LBN_SELCHANGE) {
    szFileName = dir ? entry + szFileSpec : entry;
    SetDlgItemTextA(dlg, IDD_FNAME, szFileName.c_str());
    return;
  }
  if (dir) {
    if (!ListSpec(dlg, entry + szFileSpec, IDD_FLIST, wFileAttr)) MessageBeep(0);
    return;
  }
  SetDlgItemTextA(dlg, IDD_FNAME, entry.c_str());
  OnOpenOk(dlg);
}

// --- FileSave ---------------------------------------------------------------------
void OnSaveInit(HWND dlg) {
  SendDlgItemMessageA(dlg, IDD_FNAME, EM_LIMITTEXT, kNameLimit, 0);
  char buf[MAX_PATH];
  lstrcpynA(buf, szFileSpec.c_str(), sizeof buf);
  DlgDirListA(dlg, buf, 0, IDD_FPATH, 0);
  SetDlgItemTextA(dlg, IDD_FNAME, szFileSpec.c_str());
}

void OnSaveOk(HWND dlg) {
  szFileName = ItemText(dlg, IDD_FNAME);
  if (OpenFile(szFileName.c_str(), pof, OF_PARSE) == HFILE_ERROR) {
    MessageBeep(0);
    return;
  }
  if (!ntstrchr(AfterLastBackslash(pof->szPathName).c_str(), '.')) szFileName += szDefExt;
  if (FileHere(szFileName, pof, OF_EXIST | OF_WRITE)) {
    wStatus = 1;
  } else if (FileHere(szFileName, pof, OF_EXIST | OF_CREATE)) {
    wStatus = 0;
  } else {
    MessageBeep(0);
    return;
  }
  ChooseFromRecord(dlg);
}

}  // namespace

INT_PTR CALLBACK FileOpenDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: OnOpenInit(dlg); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDD_FNAME:
          if (HIWORD(wp) == EN_CHANGE) EnableOkWhileNamed(dlg);
          return TRUE;
        case IDD_FLIST: OnOpenList(dlg, HIWORD(wp)); return TRUE;
        case IDOK: OnOpenOk(dlg); return TRUE;
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR CALLBACK FileSaveDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: OnSaveInit(dlg); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDD_FNAME:
          if (HIWORD(wp) == EN_CHANGE) EnableOkWhileNamed(dlg);
          return TRUE;
        case IDOK: OnSaveOk(dlg); return TRUE;
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int DoFileOpenDlg(HINSTANCE inst, HWND owner, const char* fileSpec, const char* defExt,
                  UINT listAttr, std::string* name, OFSTRUCT* of) {
  szFileSpec = fileSpec;
  szDefExt = defExt;
  szFileName.clear();
  wFileAttr = listAttr;
  pof = of;
  INT_PTR r = DialogBoxParamA(inst, "FileOpen", owner, FileOpenDlgProc, 0);
  *name = szFileName;
  return r == 1 ? 1 : 0;
}

int DoFileSaveDlg(HINSTANCE inst, HWND owner, const char* fileSpec, const char* defExt, int* status,
                  std::string* name, OFSTRUCT* of) {
  szFileSpec = fileSpec;
  szDefExt = defExt;
  szFileName.clear();
  wStatus = 0;
  pof = of;
  INT_PTR r = DialogBoxParamA(inst, "FileSave", owner, FileSaveDlgProc, 0);
  *name = szFileName;
  *status = wStatus;
  return r == 1 ? 1 : 0;
}

long _lfilelength(HANDLE file) {
  std::int64_t size = FileSizeOf(file);
  return size > 0x7FFFFFFF ? -1 : static_cast<long>(size);
}

const char* ntstrchr(const char* text, char c) {
  for (const char* p = text; *p; p = CharNextA(p))
    if (*p == c) return p;
  return nullptr;
}

const char* ntstrrchr(const char* text, char c) {
  const char* found = nullptr;
  for (const char* p = text; *p; p = CharNextA(p))
    if (*p == c) found = p;
  return found;
}

}  // namespace glypho
