#pragma once

#include <QString>

class QWidget;

namespace zq::ui {

// Where the description an editor holds came from or goes to: a file (with
// the file dialogs' filter and the extension a save appends), or a row of
// the central database (FirKood empty) or of a company's database. A
// database row and a file exclude each other: the editors clear FileName
// when they set DbId, and the file dialogs reset DbId to -1.
struct TStorageKeeper {
    TStorageKeeper(const QString& defaultExt, const QString& filter);

    QString FileName;
    QString DefaultExt;
    QString Filter;
    int DbId = -1;
    QString FirKood;

    // An open-file dialog with Filter, starting at FileName when there is
    // one. OK: FileName := the file, DbId := -1, true; Cancel changes nothing.
    bool AskOpenFileName(QWidget* parent = nullptr);
    // The same with a save dialog that appends DefaultExt.
    bool AskSaveFileName(QWidget* parent = nullptr);
    // A database row or a file name that is not blank.
    bool HasTarget() const;

private:
    bool ask(QWidget* parent, bool saving);
};

} // namespace zq::ui
