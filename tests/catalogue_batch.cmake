# Commands on many windows at once (the command path, the group key) on real
# windows of another process, with an application object of its own
# settings file: one write of the file each.
quellan_add_test(NAME catalogue_batch SOURCES catalogue_batch_tests.cpp reliability_support.cpp LIBS shell32)
