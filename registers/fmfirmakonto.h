#pragma once

#include "core/db/ui/datacontrols.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// The account dialog ("Konto") on the current row of the module's chart
// dataset: names, type, class and group shown, the money-account flag, the
// dates of use, the dimension rules and the cash-flow classifiers. OK writes
// the controls into the row and closes; the list posts it.
class TfmFirmaKonto : public QDialog {
    Q_OBJECT
public:
    TfmFirmaKonto(zq::ledger::TdmZQMainData& dm, QWidget* owner);

    // The radio group of a dimension rule field (ISIK_K ...), or nullptr.
    QWidget* ruleGroup(const QString& fieldName) const;

protected:
    virtual void btOkClick();
    zq::ledger::TdmZQMainData& m_dm;
    zq::db::DataControls m_controls;

    QLineEdit* edKontoNr = nullptr;
    QLineEdit* edKontoNimi = nullptr;
    QLineEdit* edKontoNimi2 = nullptr;
    QLineEdit* edKontoNimi3 = nullptr;
    QLineEdit* edKtKood = nullptr;
    QLineEdit* edKlKood = nullptr;
    QLineEdit* edAkgNimi = nullptr;
    QCheckBox* cbRahaKonto = nullptr;
    QLineEdit* edAlates = nullptr;
    QLineEdit* edKuni = nullptr;
    QGroupBox* gbRiigiRmtp = nullptr;
    QWidget* rgIsik = nullptr;
    QLabel* lblLubatudD = nullptr;
    QLabel* lblLubatudK = nullptr;
    QLineEdit* edVaikimisiD = nullptr;
    QLineEdit* edVaikimisiK = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QWidget* panButtons = nullptr;

private:
    QWidget* buildRules(QWidget* parent);
    QWidget* buildCashFlow(QWidget* parent);
    QList<QPair<QString, QWidget*>> m_rules;
};

// The account dialog of users outside the accountant role: the type, class
// and sub-account group are edited here too. Changing the group of an
// existing account to another group moves its sub-accounts there, after
// the user agreed.
class TfmFirmaKontoMuut : public TfmFirmaKonto {
    Q_OBJECT
public:
    // The choose buttons ask the broker's pickers; without a broker they
    // choose nothing. The allowed cash-flow lists are edited only with the
    // window services given.
    TfmFirmaKontoMuut(zq::ledger::TdmZQMainData& dm, QWidget* owner, zq::lookup::TdmOtsija* broker = nullptr,
                      zq::ui::TWindowServices* services = nullptr);

protected:
    void btOkClick() override;

private:
    QPushButton* chooseButton(const char* name, const QString& caption, const QString& operation,
                              const QString& field);
    // Runs the picker on the field's value; true when a key was chosen.
    bool pick(const QString& operation, const QString& field, QString& key);
    // Writes the field, in an edit started here when the row was not in one
    // (then posted and the row read again).
    void writeField(const QString& field, const QVariant& value);
    void chooseGroup();
    // The editable list of the allowed cash-flow classifiers of the debit
    // (true) or credit side, shown modally.
    void editAllowed(bool debit);
    QPushButton* allowedButton(QLabel* allowed, const char* name);
    zq::lookup::TdmOtsija* m_broker = nullptr;
    zq::ui::TWindowServices* m_services = nullptr;
    QVariant m_oldGroup;
    bool m_inserting = false;
    QLineEdit* edAkgId = nullptr;
    QPushButton* btAkGrupp = nullptr;
    QPushButton* btKontoTyyp = nullptr;
    QPushButton* btKontoKlass = nullptr;
    QPushButton* btVaikimisiD = nullptr;
    QPushButton* btVaikimisiK = nullptr;
    QPushButton* btLubatudD = nullptr;
    QPushButton* btLubatudK = nullptr;
};

} // namespace zq::registers
