#pragma once

class Programme;

// Where the program's logic reaches its windows: every hook of Programme that
// acts on a window is filled here, each going through the window registry, so
// that the window is loaded on first touch. main() calls it before the main
// window loads; window tests call it on their own Programme.
void brancheFenetres(Programme& p);
