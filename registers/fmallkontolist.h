#pragma once

#include "ui/framework/fmlisttransbaas.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// The sub-accounts of one account ("Vali allkonto"): search by number and
// name, add under the next free number, rename (every sub-account of the
// same number and name in the group follows) and delete with an optional
// replacing sub-account and contract.
class TfmAllkontoList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmAllkontoList(zq::ui::TWindowServices& services, QWidget* owner, int mode, const QString& kontoNimi,
                    const QString& kontoNr, bool browse, zq::db::Transaction* trans);

    QString KontoNr;
    QString KontoNimi;
    // Offered as the name of a new sub-account; empty: the name edit's text.
    QString ProposedName;

    // The account's sub-account group as the picker looked it up; the
    // person-card button is usable only for group 7 in an editable list.
    void SetGroup(int group);
    // The cached group, read once when not yet known (-1: no such account).
    int GetGroup();

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override;
    int ShowEditForm() override { return QDialog::Rejected; }
    void AddRecord() override;
    int EditRecord() override;
    int DeleteRecord() override;

    // The number and name search edits, for the pickers that route a typed
    // text to one of them.
    QLineEdit* searchNrEdit() const { return edNr; }
    QLineEdit* searchNameEdit() const { return edNimi; }

protected:
    zq::ledger::TdmZQMainData& m_dm;
    QLabel* lblKonto = nullptr;
    QLineEdit* edNr = nullptr;
    QLineEdit* edNimi = nullptr;
    // "Isikukaart": links a sub-account of the person-type group to a
    // person card. Person cards are not kept by this program, so the
    // button stays hidden; SetGroup still decides whether it may be used.
    QPushButton* btIsikuKaart = nullptr;

private:
    static constexpr int kGroupUnknown = -2;
    int m_group = kGroupUnknown;
};

// The chooser of the sub-account that replaces a deleted one ("Otsi
// asendav allkonto"): the same account's sub-accounts, read-only.
class TfmAllkontoAsendamiseksList : public TfmAllkontoList {
    Q_OBJECT
public:
    TfmAllkontoAsendamiseksList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                                bool browse, const QString& kontoNr, const QString& kontoNimi, int mode);

    // -1 until a row is accepted.
    int ResultAllkontoNr = -1;

    void SetResult() override;
    void SetupEditButtons() override;
};

} // namespace zq::registers
