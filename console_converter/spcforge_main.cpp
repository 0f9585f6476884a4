// spcforge: turns speech text files back into SPC files in the folder "mod".
#include <cstdio>

#include "console_converter/console_converter.h"

int main() { return console::runSpcforge(stdin, stdout, stderr); }
