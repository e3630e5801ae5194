#pragma once

#include "ledger/journal/kanne.h"
#include "ui/framework/fmcontinputbase.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::db {
class Transaction;
}
namespace zq::ui {
class KindLookup;
}

namespace zq::finance {

// The dialog in which the user types the header variables of a typical
// entry: one labelled edit per variable that is not computed, look-ups for
// the variables that have a look-up kind, typed numbers read as arithmetic,
// dates typed or counted in days from another date variable, required values
// enforced on saving. Saving writes the values back into the variables; the
// engine drives it through TContInputDialog.
class TfmContInput : public zq::ui::TfmContInputBase, public zq::journal::TContInputDialog {
    Q_OBJECT
public:
    // The list and the transaction (the look-ups run on it) outlive the
    // dialog; lookup may be null (no look-ups).
    TfmContInput(QWidget* owner, zq::db::Transaction& transaction, zq::journal::ContInpVarList& vars,
                 const zq::ui::TContInputPreferences& preferences, zq::ui::KindLookup* lookup);
    ~TfmContInput() override;

    // --- what the engine drives ------------------------------------------------
    void SetCaption(const QString& caption) override;
    QList<int> EditPositions() const override;
    void SetEditText(int position, const QString& text) override;
    // The modal result (TContInputResult).
    int Execute(int mode, int kandeNr) override;

    // --- the rows and their values -----------------------------------------
    void BuildRows();
    // The text to keep for the typed text of a variable of the type;
    // raises for a text that is no value of it.
    QString CheckValue(QLineEdit* edit, int type, const QString& text) override;
    // A date, or with a base text a day count added to that date, in the
    // short date format; raises for neither, or silently when the user
    // declines an unexpected date.
    QString ParseDateOrDays(const QString& typed, const QString& baseTyped);
    void ConfirmDate(const QDate& date);
    // The values of every row written into the variables; false (and the
    // "Leiti vead" box) when some did not take.
    bool SaveValues();
    QLineEdit* EditOf(int position) const;

    // --- the base's questions, per variable position ----------------------------
    void DoLookup(int kind, const QString& text, int param, QString& hint, bool chooserAllowed,
                  QString& value) override;
    int GetLookupKind(int row) override;
    int GetLookupParam(int row) override;
    bool GetChooserOnExit(int row) override;
    int GetValueKind(int row) override;
    void SetLookupResult(QLineEdit* edit, const QString& value, const QString& hint) override;

protected:
    // Escape closes as "Lõpeta".
    void reject() override;

private:
    QLabel* _lbKandeNr = nullptr;
    QPushButton* btSalvJaUus = nullptr;
    QPushButton* btSalvestaJaLopeta = nullptr;
    QPushButton* btLopeta = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Näita"

    void buildTop();
    void buildBottom();
    void saveAndEnd(zq::journal::TContInputResult result);
    zq::autopost::ContInpVar* varAt(int position) const;
    int positionOf(const QString& name) const;
    // The look-up of a row as from its edit (list flag of the variable).
    void lookupFromEdit(QLineEdit* edit);

    zq::db::Transaction& m_transaction;
    zq::journal::ContInpVarList& m_vars;
    zq::ui::KindLookup* m_lookup = nullptr;
    int m_lookupRow = 0;   // the row whose look-up runs
    bool m_saving = false; // SaveValues runs: every value is checked
};

} // namespace zq::finance
