#pragma once

#include <QString>

namespace zq::db {
class Field;
}

namespace zq::ui {

// The text a multi-line edit gives back to a one-line use: without
// wantReturns every CR LF, then every remaining LF, becomes one blank;
// without wantTabs every Tab becomes one blank.
QString editedTextResult(const QString& memoText, bool wantReturns, bool wantTabs);

// Writes a memo dialog's text into its field. Nothing happens (false) when
// the memo's emptiness matches the field's nullness and the texts are equal;
// otherwise the dataset goes into edit when it was browsing and the field
// takes the text, an empty memo clearing it to null. The dataset's refusal
// passes on as its exception.
bool applyMemoText(zq::db::Field& field, const QString& memoText);

} // namespace zq::ui
