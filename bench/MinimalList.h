// The minimal list program's dialog template and list: ids shared by its
// resource script, its source and the benchmark that starts it.
#pragma once

#define IDD_MINIMAL_LIST 100
#define IDC_MINIMAL_LIST 1000
