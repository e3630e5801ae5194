/*
 * Decides whether a description editor may write over its central row and commits the row once it
 * is saved: ordinary users only get the refusal, the administrator gets an OK/Cancel question.
 */
#include "ui/framework/central_overwrite.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/user_dialogs.h"

namespace zq::ui {

using zq::util::getUserDialogs;

void refuseCentralSave() {
    getUserDialogs().Error(
        QStringLiteral("Keskbaasi salvestamine keelatud.\nKasuta \"Salvesta nimega\" menüüvalikut"),
        QStringLiteral("Viga"));
}

bool confirmCentralOverwrite(bool admin) {
    if (!admin) {
        refuseCentralSave();
        return false;
    }
    zq::util::DialogQuestion question;
    question.buttons = zq::util::DialogButtons::OkCancel;
    question.text = QStringLiteral("Kirjutame keskbaasi vormi üle?");
    question.caption = QStringLiteral("Kinnita");
    question.defaultAnswer = zq::util::DialogAnswer::Ok;
    // An answer other than Ok returns false, so the caller leaves the row as it is.
    return getUserDialogs().Ask(question) == zq::util::DialogAnswer::Ok;
}

void commitSavedRow(zq::db::QueryDataSet& query) {
    // Without an active transaction nothing is committed.
    if (query.transaction()->isActive())
        query.transaction()->commitRetaining();
}

} // namespace zq::ui
