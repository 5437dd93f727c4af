#pragma once

// Creates what the program expects below its folder when it is missing: the folders data and
// tmp and the empty text lists of salutations, states and countries. Existing files stay as they
// are. Throws FileError when a list cannot be created.
void createNeededFiles();
