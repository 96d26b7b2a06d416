// Every resource and control id of the program, named once.
#pragma once

// Icon
#define IDR_MAINFRAME               128

// Dialog template
#define IDD_QUELLAN_DIALOG          262
#define IDD_MORE_KEYS               263

// Header skin
#define IDB_HEADER_BAND             288
#define IDB_HEADER_LEFT             289
#define IDB_HEADER_RIGHT            290

// Scroll-bar skin
#define IDB_VSCROLL_UP              291
#define IDB_HSCROLL_LEFT            292
#define IDB_HSCROLL_RIGHT           293
#define IDB_HSCROLL_TRACK           294
#define IDB_HSCROLL_THUMB           295
#define IDB_VSCROLL_BOTTOM          296
#define IDB_VSCROLL_DOWN            297
#define IDB_VSCROLL_TRACK           298
#define IDB_VSCROLL_THUMB           301
#define IDB_VSCROLL_TOP             302

// Button faces
#define IDB_BUTTON_HOVER            373
#define IDB_BUTTON_NORMAL           374
#define IDB_BUTTON_PRESSED          375
#define IDB_CLOSE_HOVER             376
#define IDB_CLOSE_NORMAL            377
#define IDB_CLOSE_PRESSED           378
#define IDB_HELP_HOVER              472
#define IDB_HELP_NORMAL             473
#define IDB_HELP_PRESSED            474

// Dialog frame
#define IDB_FRAME_BOTTOM_LEFT       379
#define IDB_FRAME_BOTTOM            380
#define IDB_FRAME_BOTTOM_RIGHT      381
#define IDB_FRAME_CAPTION           382
#define IDB_FRAME_LEFT              383
#define IDB_FRAME_RIGHT             384
#define IDB_FRAME_CAPTION_LEFT      385

// Controls of dialog 262
#define IDC_HIDE                    1000
#define IDC_REVEAL                  1001
#define IDC_HIDE_DESKTOP            1002
#define IDC_HIDE_TASK               1004
#define IDC_HOTKEY_WINDOW           1042
#define IDC_SAVE_HOTKEY             1043
#define IDC_HOTKEY_GROUP            1044
#define IDC_SAVE_GROUP_HOTKEY       1045
#define IDC_CLOSE                   1064
#define IDC_HELP_BUTTON             1065
#define IDC_CLOSE_WINDOWS           1115
#define IDC_UPDATE                  1129
#define IDC_LIST_VISIBLE            1151
#define IDC_LIST_HIDDEN             1152
#define IDC_STATIC                  -1

// Controls of dialog 263, "More keys" (Save, Cancel, Help and Close share
// the main dialog's ids): a field and the note beside it for each key.
#define IDC_KEY_HIDE_FRONT          1160
#define IDC_KEY_REVEAL_LAST         1161
#define IDC_KEY_MENU                1162
#define IDC_NOTE_HIDE_FRONT         1163
#define IDC_NOTE_REVEAL_LAST        1164
#define IDC_NOTE_MENU               1165

// Help contexts: the main topic, the notification-area icon, More keys
#define IDH_MAIN_TOPIC              10018
#define IDH_TRAY_TOPIC              10030
#define IDH_KEYS_TOPIC              10040

// Hot-key registrations
#define IDHK_OWN_WINDOW             107
#define IDHK_WINDOW_GROUP           108
#define IDHK_HIDE_FRONT             109
#define IDHK_REVEAL_LAST            110
#define IDHK_HIDDEN_MENU            111
