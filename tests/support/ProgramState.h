// The reset every test that touches the program's settings or databases runs
// first, so each case starts as a fresh installation. Core only: database
// tests use it without linking any window.
#pragma once

// Frees the database manager, the object container, the configuration and
// the application variables, and empties the program's folder.
void ResetProgramState();
