# The bitmap push button on real owner-drawn buttons: hover, press, release,
# clicks and the faces read back from the screen.
quellan_add_test(NAME skin_button SOURCES skin_button_tests.cpp)
