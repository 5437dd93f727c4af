#pragma once

class TMainForm;
struct StartUpEnvironment;

// The coordination of the main window's connection marks this workstation's long work for the
// others and finds theirs (SharedLongWork), from the start's first schema change to the window's
// end.
void shareLongWork(TMainForm &mainForm, const StartUpEnvironment &environment);

// The schema upgrade of the start-up on the main window's connection, with its wait window and
// the main window's owner-expense conversion; true when the start-up goes on.
bool upgradeDatabase(TMainForm &mainForm, const StartUpEnvironment &environment);

// Creates the search indexes the database lacks on the main window's connection, with the wait
// window telling which of them is being built: on a long history the first start after an
// upgrade takes seconds for them. On a large SQLite or MariaDB agency they are built beside the
// user's work instead (IndexStepBeside). What the database refused is told once, with what it
// means; the reads fall back to the plain expressions where an addition is missing.
void createSearchIndexes(TMainForm &mainForm, const StartUpEnvironment &environment);
