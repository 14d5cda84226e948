#pragma once

namespace tallyro::history {

class SQLiteConnection;

// Whether two databases hold the same schema and, table by table, the same rows in the same
// order: what a copy made with VACUUM INTO keeps of its original, whatever its pages. Reads
// both up to the first difference; throws SQLiteError.
bool haveSameContent(SQLiteConnection &one, SQLiteConnection &other);

} // namespace tallyro::history
