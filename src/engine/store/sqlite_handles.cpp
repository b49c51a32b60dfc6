#include "engine/store/sqlite_handles.h"

#include <sqlite3.h>

namespace ks {

// close_v2 defers the close until every statement is finalized, so member order cannot leak a connection.
void SqliteConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqliteStatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

}  // namespace ks
