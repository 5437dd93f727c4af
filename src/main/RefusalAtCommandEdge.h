#pragma once

class KxSqlRefusal;

// Tells a statement the engine refused on the program's connection, once the command it stopped
// has unwound: the failed operation and the database's message, then the program's end is asked
// for. A refusal met after that, or while the first is being told, is not told again: the program
// ends either way.
void tellRefusalAtCommandEdge(const KxSqlRefusal &refusal);
