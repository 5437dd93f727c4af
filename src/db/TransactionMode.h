#pragma once

// How a transaction begins. A transaction that will write says so at its begin: where the engine
// would otherwise let two of them read and then fail one at its first write, the second waits at
// its begin for the first to end.
enum class TransactionMode { Plain, Write };
