// Resource ids of the tests' own resource script; apart from the program's.
#pragma once

#define IDD_TEST_DIALOG     9001
#define IDC_TEST_CHECK      9101
#define IDC_TEST_LABEL      9102
