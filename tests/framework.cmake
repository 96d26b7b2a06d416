# The framework's window layer on real windows: message maps, reflection, subclassing, template dialogs.
quellan_add_test(NAME framework SOURCES framework_tests.cpp framework_dialog_tests.cpp test_dialogs.rc)
