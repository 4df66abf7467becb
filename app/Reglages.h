#pragma once

// Settings records of the program (filled in with their files).
struct Options {};
