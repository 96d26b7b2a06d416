// QuellanBenchMinimal.exe: the floor of the program's start-up. A modal
// dialog from a template whose plain list is filled, before it shows, with
// the rows the program lists (visible top-level windows, title, class, Pos).
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "bench/MinimalList.h"
#include "bench/PlainRows.h"

namespace {

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wp, LPARAM)
{
    if (message == WM_INITDIALOG) {
        HWND list = ::GetDlgItem(dialog, IDC_MINIMAL_LIST);
        ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
        bench::AddPlainColumns(list);
        std::vector<HWND> windows;
        std::vector<bench::PlainRow> rows;
        bench::ReadVisibleWindows(windows, rows);
        bench::FillPlainList(list, rows);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wp) == IDCANCEL || LOWORD(wp) == IDOK)) {
        ::EndDialog(dialog, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    return static_cast<int>(::DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MINIMAL_LIST), nullptr, &DialogProc, 0));
}
