#pragma once

class KxSqlNoAnswer;

// Tells a database that did not answer a command, once the command has unwound: its German text,
// the wait notice taken off the window first so that it hides nothing of the message. A command
// meets the outage once for every statement still run on its way out (a redraw after it, a step
// it queued, an edge inside a dialog it opened): an outage of the same kind met again before the user's next
// input belongs to the failure already told and is not told again.
void tellOutageAtCommandEdge(const KxSqlNoAnswer &outage);

// A new start of the program: no outage of an earlier one is still being told.
void forgetOutagesTold();
