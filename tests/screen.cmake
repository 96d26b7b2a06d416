# What a Windows 10 or 11 desktop does that Wine does not: windows the system
# keeps out of sight (cloaked), windows that would come back where no monitor
# is, and windows the system does not let this program hide or show. The
# rules by tables through their seams; the real windows of another process
# where Wine can show them.
quellan_add_test(NAME screen_logic PARALLEL SOURCES screen_logic_tests.cpp)
quellan_add_test(NAME screen SOURCES screen_tests.cpp reliability_support.cpp LIBS shell32)
