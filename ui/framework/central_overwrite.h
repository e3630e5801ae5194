#pragma once

namespace zq::db {
class QueryDataSet;
}

namespace zq::ui {

// The description editors (posting and print form descriptions) write a row
// of the central database only for the administrator.

// Tells a user who is not the administrator that the central row is not
// written and that "Salvesta nimega" saves a copy instead.
void refuseCentralSave();
// Whether the editor may write over its central row: false (after the
// refusal) for a user who is not the administrator; the administrator is
// asked to confirm.
bool confirmCentralOverwrite(bool admin);
// Commits the saved row's transaction, keeping it open, when it is active:
// the row must be visible to the other users now while the editor's datasets
// stay open on it.
void commitSavedRow(zq::db::QueryDataSet& query);

} // namespace zq::ui
