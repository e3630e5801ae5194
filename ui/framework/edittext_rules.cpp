/*
 * Flattens multi-line edit text for one-line use and writes memo text to a dataset field only when
 * it differs.
 */
#include "ui/framework/edittext_rules.h"

#include "core/db/dataset.h"
#include "core/db/field.h"

namespace zq::ui {

QString editedTextResult(const QString& memoText, bool wantReturns, bool wantTabs) {
    QString text = memoText;
    if (!wantReturns) {
        // CR LF must go first: "a\r\nb" becomes "a b", while replacing LF first would leave the CR
        // behind.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(u'\n', u' ');
    }
    if (!wantTabs)
        text.replace(u'\t', u' ');
    return text;
}

bool applyMemoText(zq::db::Field& field, const QString& memoText) {
    // An empty memo over an empty but non-null field passes this test, so the field still becomes
    // null.
    if (memoText.isEmpty() == field.isNull() && field.asString() == memoText)
        return false;
    zq::db::DataSet* ds = field.dataSet();
    if (ds && ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    if (!memoText.isEmpty()) {
        field.setText(memoText);
    } else {
        field.setText(QString());
        field.clear();
    }
    return true;
}

} // namespace zq::ui
