#pragma once

// What a step of the start-up leaves it to do: go on, or end the run because
// the user gave up a first-run question, cancelled the start dialog, or the
// program restarts after an upgrade. The start-up returns to main() with it.
enum class SuiteDemarrage { Poursuit, FinProgramme };
